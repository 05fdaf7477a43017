// CObjectManager: the one base of every object kind's manager. A manager is a singleton
// that the application creates once; each level it is given the level, prepares its
// instances and is registered for its type names; the level calls its builder for records
// of those types. A kind whose objects are not built yet has a manager that places nothing.
#pragma once
#include "shell/the_game.h"

class CObjectManager : public CTheGame {
 public:
  explicit CObjectManager(Level* level) { lpLevel = level; }
  ~CObjectManager() override = default;

  // Set-up after construction for the kinds that keep sprites and sounds for the whole
  // game: the builder's display-priority counter starts at 0.
  void Init() override { m_nDisplayCounter = 0; }
  // The set-up after construction that many managers share: forgets the one object the
  // manager holds on to.
  void ClearManagerSlot() { m_lpSlot = nullptr; }

  // Per level, in this order: drop the last level's instances, take the new level
  // (SetLevel), prepare the new level's instances.
  virtual void Unload() {}
  virtual void Load() {}

 protected:
  int m_nDisplayCounter = 0;  // display priority = the kind's band + this counter (0 .. 249)
  CTheGame* m_lpSlot = nullptr;
};
