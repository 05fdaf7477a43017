// Base of everything a level builds: the level calls builder() while the bo_ statics
// describe the record being built.
#pragma once
#include "vidrane/api.h"

struct Lobject;
class Level;
class Sprite;

class VIDRANE_API Buildable {
 public:
  Buildable() = default;
  virtual void builder();
  virtual ~Buildable();

  static Lobject* bo;          // the record being built
  static int bo_num;           // its number
  static Level* bo_master;     // its level
  static Sprite* bo_spr;       // its sprite (an empty sprite when it has none)
  static int bo_mustupdate;    // raised by a builder that changed the record; the level then updates it

  // Sets or clears the active bit of the record being built; a record that is not active is
  // offered to no builder until it is set again and the level updated.
  static void bo_setactive(int active);
  static int bo_link();        // the link of the record being built, 0 without one
  static int bo_type();        // its type number
};
