// The six boss fights as a player plays them: the hero driven by keys alone, one tick at a
// time with a frame drawn after each (so that the level builds its ground before the
// hero's next step), the keys of each tick chosen from what the player sees. A fight
// starts with the hero where the level puts him and ends once the boss is defeated; the
// walk to the exit then leaves the level.
#pragma once
#include <string>

#include "scenario.h"

namespace boss_fight {

// One tick with the keys held ("right jump", "" for none), then a frame.
void Step(scenario::Game& game, const std::string& keys);

// Each fight: true once the boss is defeated (the defeated flag up), false when the ticks
// ran out or the hero lost a heart (why is in Failure()). The knight: kept at the edge of
// its reach while it attacks, struck while it rests, jumped over (it flashes back to its
// place) when it corners the hero. The glassy knight: passed, struck with a jump punch at
// its arm while a new sword grows (clear of the glass as it falls apart toward him), its
// leg picked up and carried off.
bool FightKnight(scenario::Game& game);
bool FightGlassyKnight(scenario::Game& game);
// The rock pile: kept off at a throw's length (not so near that it punches), moved between
// two spots at each throw, in to strike it while it sleeps, out from under each falling
// stalactite while it jumps.
bool FightRockPile(scenario::Game& game);
// The rhino: ahead of its charge by the wall, over it as it comes, struck while it is
// stuck in the wall.
bool FightRhino(scenario::Game& game);
// The worm: waited for beside where it came up, just out of its bite's reach, struck while
// it throws a fish (which flies over the hero's head there); its fish jumped or fled when
// it comes up elsewhere. Its death does not count as a boss's defeat: the fight ends once
// the hero is over its dead body, which still hurts, and its last fish has sunk.
bool FightWorm(scenario::Game& game);
// The dragon: struck on its body while its head is held high (the head itself is out of
// a jump's reach), stamped on where the lowered head lies on the ground, its fireballs
// jumped.
bool FightDragon(scenario::Game& game);
// The campaign's bosses, each behind its own map entry; the final entry's defeat starts
// the closing pictures.
struct Boss {
  const char* name;
  int entry;
  const char* level;
  bool (*fight)(scenario::Game&);
  int bossByte;  // the worm's death is no boss's defeat: its level record says 0
};
inline constexpr int kFinalEntry = 11;
// The boss behind a map entry; null for an entry of a group of levels.
const Boss* BossAt(int entry);

// Why the last fight or walk failed; empty when it did not.
const std::string& Failure();

// Walks the hero right into the level's exit marker, jumping over what lies on the
// ground; true when the game left the level.
bool WalkRightIntoExit(scenario::Game& game);

}  // namespace boss_fight
