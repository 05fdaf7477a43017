// Playing a level in the tests: finding the records and the run-list objects of the level
// being played, ticks with frames between them, the hero put at a place or out of play.
#pragma once
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/the_game.h"
#include "hero/kezo.h"
#include "scenario.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

namespace level_play {

// The owner of the actor map at a level point, or null.
inline CTheGame* ActorAt(int x, int y) {
  return g_lpActorMap ? static_cast<CTheGame*>(g_lpActorMap->check(x, y)) : nullptr;
}
inline CTheGame* PlatformAt(int x, int y) {
  return g_lpPlatformMap ? static_cast<CTheGame*>(g_lpPlatformMap->check(x, y)) : nullptr;
}

// The numbers of the level's records of a type, in record order.
inline std::vector<int> RecordsOf(const char* type) {
  std::vector<int> numbers;
  const int t = g_lpLevel ? g_lpLevel->typenum(type) : 0;
  for (int n = 1; g_lpLevel && t > 0 && n < g_lpLevel->size; ++n)
    if (g_lpLevel->objects[n].type_number() == t) numbers.push_back(n);
  return numbers;
}

// The run-list object of a level-object number, or null.
inline CTheGame* RunningObject(int levelId) {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject && CTheGame::tabRun[i].lpObject->GetLevelId() == levelId)
      return CTheGame::tabRun[i].lpObject;
  return nullptr;
}
// The run-list object of the first record of a type, as T, or null.
template <class T>
T* RunningOf(const char* type) {
  const std::vector<int> records = RecordsOf(type);
  return records.empty() ? nullptr : dynamic_cast<T*>(RunningObject(records[0]));
}
// One tick with the keys held ("right jump", "" for none), then a frame, as the game
// interleaves them (the frame builds the level's shelves into the platform map).
inline void StepAndDraw(scenario::Game& game, const std::string& keys) {
  game.Play(scenario::Script("0:" + (keys.empty() ? std::string() : " " + keys)));
  game.Frame();
}
// Steps (each drawn) until done() holds; false when it did not within the ticks.
template <class Done>
bool StepUntil(scenario::Game& game, int ticks, Done done) {
  for (int i = 0; i < ticks; ++i) {
    if (done()) return true;
    StepAndDraw(game, "");
  }
  return done();
}

// How many run-list entries hold the object.
inline int RunEntries(const CTheGame* object) {
  int count = 0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i) count += CTheGame::tabRun[i].lpObject == object ? 1 : 0;
  return count;
}

inline int RunPriority(const CTheGame* object) {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject == object) return CTheGame::tabRun[i].Prior;
  return -1;
}

// Takes the hero out of play where it stands: as if seated in a cannon it runs none of its
// steps, so it neither moves nor touches the objects around it, and the camera still
// follows it. For a kind's own tests that watch it beside the hero; how the hero meets
// each kind is played through his keys (tests/game/meetings).
inline void HeroOutOfPlay() { g_lpKezo->fInCannon = 1; }

// Puts the hero at a place and lets the camera come after it.
// Holds the hero at (x, y) for the ticks, whatever its own movement would do there, so that
// the camera settles on the place.
inline void MoveHero(scenario::Game& game, double x, double y, int ticks = 200) {
  for (int i = 0; i < ticks; ++i) {
    g_lpKezo->PlaceAt(x, y);
    g_lpKezo->vx = g_lpKezo->vy = 0.0;
    game.Run(1);
  }
  g_lpKezo->PlaceAt(x, y);
}

}  // namespace level_play
