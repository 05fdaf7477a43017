// What the tests of the level objects share: the hero's side of its meetings with them
// (until the hero is built, the tests touch, take, hit and kill as it will), and finding
// records and objects of the level being played.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/the_game.h"
#include "hero/kezo.h"
#include "scenario.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

namespace stand_in {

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

// Where a test's frame named "<group>_<name>.png" goes: the test's temporary folder.
inline std::string FramePath(const std::string& group, const std::string& name) {
  const char* folder = std::getenv("ZEMBRA_TEMP");
  const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
  return (dir / (group + "_" + name + ".png")).string();
}

inline int RunPriority(const CTheGame* object) {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject == object) return CTheGame::tabRun[i].Prior;
  return -1;
}

// The hero's touch: runs after every other object of a tick, as the hero does, and finds
// the owner of the actor map (or of the platform map) at a point of its body. The maps are
// emptied at the end of a game step, so what objects write in their Run is seen only so.
class Toucher : public CTheGame {
 public:
  // platformMap: look at the platform map (where platforms write themselves during their
  // tick) in place of the actor map.
  Toucher(int px, int py, bool platformMap = false) : m_x(px), m_y(py), m_fPlatforms(platformMap) {}
  // Joins the run list of the level being played, as a permanent entry.
  void Enter() { WpiszSieDoRun(20000, m_x, m_y, nullptr, 0, this, 1); }
  int Run(Cmanager* platforms, Cmanager* actors) override {
    Cmanager* map = m_fPlatforms ? platforms : actors;
    found = map ? static_cast<CTheGame*>(map->check(m_x, m_y)) : nullptr;
    return 0;
  }
  void MoveTo(int px, int py) {
    m_x = px;
    m_y = py;
  }
  CTheGame* found = nullptr;

 private:
  int m_x, m_y;
  bool m_fPlatforms;
};

// Takes the hero out of play where it stands: as if seated in a cannon it runs none of its
// steps, so it neither moves nor touches the objects around it, and the camera still
// follows it. For tests that watch objects beside the hero.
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

}  // namespace stand_in
