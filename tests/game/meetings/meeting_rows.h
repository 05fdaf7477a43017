// The table of meetings: what a row names and what its play showed.
#pragma once
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "hero/kezo.h"

namespace meetings {

// What the hero and the kind's object did while a row's keys were held.
struct Seen {
  bool started = false;
  CTheGame* kind = nullptr;  // the kind's object nearest the hero when the keys began or it came into play
  int record = 0;            // the kind's record nearest the hero then (kinds without objects)
  double kindX0 = 0.0, kindY0 = 0.0;
  double kindMinY = std::numeric_limits<double>::max(), kindMaxY = std::numeric_limits<double>::lowest();
  bool alive = false;  // the kind's object still in the run list at the end
  bool kindDead = false;  // some tick showed it dead
  double x0 = 0.0, y0 = 0.0, respawnX0 = 0.0;
  int hearts0 = 0, hearts = 0;
  CTheGame* hurtBy = nullptr;  // what the hero met when he first lost a heart
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;  // the hero's extremes
  // Some tick showed it.
  bool climbed = false, onFlyingRope = false, inCannon = false, shot = false, relocated = false;
  bool lever = false, carried = false, transition = false, stoodOnKind = false, restarted = false;
  std::vector<std::string> sounds;  // hero sound labels started, in order
  std::vector<std::uint32_t> frame;  // the picture shown after the last tick
  bool inLevel = false;              // the game still plays the row's level at the end
};

struct Meeting {
  const char* name;
  const char* level;
  const char* kind;  // the record type of the kind met
  double x, y;       // where the hero is put
  const char* keys;  // scenario::Script of the keys, from the first tick after landing
  void (*check)(const Seen& seen, const CKezo& hero);
  // A fault mended elsewhere that the row waits for; the row is skipped until then.
  const char* waitsFor = nullptr;
  // Put over the kind's object instead: x, y lead the view there, dx, dy place the hero
  // from the object (a lift, a seat that moves).
  bool overKind = false;
  double dx = 0.0, dy = 0.0;
  // What the hero brings along from the levels before (the scroll pieces), set before he
  // is placed.
  void (*carriedIn)() = nullptr;
};

void PrintTo(const Meeting& row, std::ostream* out);

// Every row, grouped by level, so that a level starts once (a row that needs the level as
// it first comes gets a group of its own). Within a level, a row whose
// heart is lost late comes after the rows it would disturb: the recovery from a lost heart
// runs on into the next row's first ticks.
const std::vector<Meeting>& Rows();

}  // namespace meetings
