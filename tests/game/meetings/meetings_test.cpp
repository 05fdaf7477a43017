// The hero meets every kind he can touch, as a player meets it: one row per meeting (the
// level, the kind's record type, where the hero is put, the keys held, what must hold
// afterwards). The hero is put at the row's place once, as a level start puts him; from
// there on only keys drive him. Rows of one level share one start of the game: between
// them the level's objects are restored as after a lost heart, and the hero is made anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../level_play.h"
#include "../test_frames.h"
#include "base/camera.h"
#include "base/globals.h"
#include "base/hud_state.h"
#include "base/level_readers.h"
#include "hero/kezo.h"
#include "meeting_rows.h"
#include "shell/frame_draw.h"
#include "sound/sound_ruler.h"
#include "vidrane/video.h"

namespace meetings {

namespace {

// One game for the rows of a level; started again when the next row's level differs.
std::unique_ptr<scenario::Game> g_game;
std::string g_level;

// The hero labels a meeting can play, told apart by the sound they started.
const char* const kLabels[] = {"SndCoin",          "SndTakePowerUp",     "SndFood", "SndBuu",  "SndTeleport",
                               "SndHit",           "SndJumpOnMonster",   "SndDie",  "SndHole", "SndThrowMonster",
                               "SndSwordMonsterHit"};

// Kinds whose managers keep no object in the run list: the row finds their record.
const std::set<std::string> kRecordKinds = {"EndOfLevel", "EntryText", "Secret", "dziura",  "ButterFly",
                                            "rotator",    "Cloud",     "orzech", "Barrel"};

int ChainOf(int id) {
  int first = -1;
  KezoSoundRuler::GetChain(id, &first, nullptr, nullptr);
  return first;
}

// The label whose sound a source holds, or "".
std::string LabelOn(int source) {
  if (source < 0 || !KezoSoundRuler::IsSourcePlaying(source)) return "";
  const int chain = ChainOf(KezoSoundRuler::GetSourceSound(source));
  for (const char* label : kLabels)
    if (g_lpKezo->m_SoundLabels.Find(label) != -1 && ChainOf(g_lpKezo->m_SoundLabels[label]) == chain) return label;
  return "";
}

// The run-list object of the kind's records nearest to a point.
CTheGame* NearestOf(const char* type, double px, double py) {
  CTheGame* best = nullptr;
  double bestDistance = 1e18;
  for (int record : level_play::RecordsOf(type)) {
    CTheGame* object = level_play::RunningObject(record);
    if (!object) continue;
    const double d = std::hypot(object->GetX() - px, object->GetY() - py);
    if (d < bestDistance) {
      bestDistance = d;
      best = object;
    }
  }
  return best;
}

// The kind's record nearest to a point, or 0.
int NearestRecordOf(const char* type, double px, double py) {
  int best = 0;
  double bestDistance = 1e18;
  for (int record : level_play::RecordsOf(type)) {
    const Lobject& r = g_lpLevel->objects[record];
    const double d = std::hypot(r.x - px, r.y - py);
    if (d < bestDistance) {
      bestDistance = d;
      best = record;
    }
  }
  return best;
}

// Puts the hero at a place with the view on him.
void PlaceHero(scenario::Game& game, double px, double py) {
  g_lpKezo->PlaceAt(px, py);
  g_lpCamera->JumpTo(px - 160.0, py - 150.0);
  g_dCameraX = g_lpCamera->GetOffsetX();
  g_dCameraY = g_lpCamera->GetOffsetY();
  g_dViewX = -g_dCameraX;
  g_dViewY = -g_dCameraY;
  game.Frame();
}

// One tick with its frame, noted in the row's record when one is given (the frame serves
// the tick's requests and clears them).
void Tick(scenario::Game& game, const std::vector<int>& keys, Seen* seen = nullptr) {
  std::string line = "0:";
  for (int key : keys) line += " " + std::to_string(key);
  game.Play(scenario::Script(line));
  if (!seen) {
    game.Frame();
    return;
  }
  if (g_fTransitionRequest) seen->transition = true;
  if (g_fRestartLevel) seen->restarted = true;
  seen->frame = game.Frame();
}

// What a row's script showed.
Seen PlayRow(const Meeting& row) {
  const bool fresh = g_level != row.level || !g_game || !g_game->Running();
  if (fresh) {
    g_game.reset();
    g_game = std::make_unique<scenario::Game>();
    g_level.clear();
    if (!g_game->Start(row.level)) return Seen{};
    g_level = row.level;
    Video::max_frame_rate = 0;  // the display's pace is no part of a meeting
  }
  scenario::Game& game = *g_game;
  const bool atTheStart = fresh && g_lpLevel && row.x == g_lpLevel->start_x && row.y == g_lpLevel->start_y;
  if (!atTheStart) {
    // The level's objects back to their start, as after a lost heart (unless the row plays
    // the level as its start gives it).
    g_fParkAll = 1;
    g_fRestartLevel = 1;
    Tick(game, {});
  }
  // The hero made anew, as a level start makes him; the objects around the start built as
  // the view comes to them from afar, as they are when he walks there.
  if (row.carriedIn) row.carriedIn();
  CKezo& hero = *g_lpKezo;
  hero.SetRespawnPoint(static_cast<int>(row.x), static_cast<int>(row.y));
  hero.Reset(nullptr);
  hero.StartLevel();
  for (double away = 400.0; away > 0.0; away -= 100.0) {
    PlaceHero(game, row.x >= away ? row.x - away : row.x + away, row.y);
    for (int t = 0; t < 2; ++t) Tick(game, {});
  }
  PlaceHero(game, row.x, row.y);
  for (int t = 0; t < 10; ++t) Tick(game, {});
  if (row.overKind)
    if (CTheGame* kind = NearestOf(row.kind, row.x, row.y)) PlaceHero(game, kind->GetX() + row.dx, kind->GetY() + row.dy);
  // He lands.
  for (int t = 0; t < 10; ++t) Tick(game, {});
  Seen seen;
  seen.started = true;
  seen.record = NearestRecordOf(row.kind, hero.dX, hero.dY);
  // The kind's object, once in play: some are built only as the view comes to them.
  auto findKind = [&] {
    if (seen.kind || !(seen.kind = NearestOf(row.kind, hero.dX, hero.dY))) return;
    seen.kindX0 = seen.kind->GetX();
    seen.kindY0 = seen.kind->GetY();
  };
  findKind();
  seen.x0 = hero.dX;
  seen.y0 = hero.dY;
  seen.hearts0 = hero.nHearts;
  seen.respawnX0 = hero.dRespawnX;
  seen.minX = seen.maxX = hero.dX;
  seen.minY = seen.maxY = hero.dY;
  std::string last[5];
  const scenario::Script script(row.keys);
  for (int t = 0; t < script.Length() && game.Running(); ++t) {
    Tick(game, script.KeysAt(t), &seen);
    if (std::string(CurrentLevelName()) != row.level || game.Read().mode != scenario::Mode::Game) {
      seen.kind = nullptr;  // the level's objects went with it
      break;
    }
    findKind();
    seen.minX = std::min(seen.minX, hero.dX);
    seen.maxX = std::max(seen.maxX, hero.dX);
    seen.minY = std::min(seen.minY, hero.dY);
    seen.maxY = std::max(seen.maxY, hero.dY);
    if (!seen.hurtBy && hero.nHearts < seen.hearts0) seen.hurtBy = hero.o_lpPotwor;
    if (hero.fClimbing) seen.climbed = true;
    if (hero.fOnRope) seen.onFlyingRope = true;
    if (hero.fInCannon) seen.inCannon = true;
    if (hero.fShot) seen.shot = true;
    if (hero.fRelocate) seen.relocated = true;
    if (hero.fLever) seen.lever = true;
    if (hero.fCarry) seen.carried = true;
    if (seen.kind && hero.o_lpStandOn == seen.kind) seen.stoodOnKind = true;
    if (seen.kind && seen.kind->fDead) seen.kindDead = true;
    if (seen.kind) {
      seen.kindMinY = std::min(seen.kind->GetY(), seen.kindMinY);
      seen.kindMaxY = std::max(seen.kind->GetY(), seen.kindMaxY);
    }
    const int sources[5] = {hero.nSourceMove, hero.nSourceSteps, hero.nSourceAttack, hero.nSourceEffects,
                            hero.nSourceItem};
    for (int s = 0; s < 5; ++s) {
      const std::string label = LabelOn(sources[s]);
      if (!label.empty() && label != last[s]) seen.sounds.push_back(label);
      last[s] = label;
    }
  }
  seen.hearts = hero.nHearts;
  seen.alive = seen.kind && level_play::RunningObject(seen.kind->GetLevelId()) == seen.kind;
  const scenario::State state = game.Read();
  seen.inLevel = state.mode == scenario::Mode::Game && state.level == row.level;
  if (!seen.inLevel) g_level.clear();  // the level was left: the next row starts afresh
  return seen;
}

std::string Listed(const std::vector<std::string>& labels) {
  std::string list;
  for (const std::string& label : labels) list += " " + label;
  return list;
}

class HeroMeets : public testing::TestWithParam<Meeting> {
 public:
  static void TearDownTestSuite() {
    if (g_game) {
      EXPECT_EQ(g_game->Close(), 0);
    }
    g_game.reset();
    g_level.clear();
  }
};

TEST_P(HeroMeets, AsThePartSays) {
  const Meeting& row = GetParam();
  if (row.waitsFor) GTEST_SKIP() << "waits for the mend of: " << row.waitsFor;
  const Seen seen = PlayRow(row);
  ASSERT_TRUE(seen.started) << "the game did not start on " << row.level;
  if (kRecordKinds.count(row.kind))
    ASSERT_NE(seen.record, 0) << "no " << row.kind << " record in the level";
  else
    ASSERT_NE(seen.kind, nullptr) << "no " << row.kind << " in play near " << row.x << "," << row.y;
  testing::Message where;
  where << row.name << ": hero from " << seen.x0 << "," << seen.y0 << " to " << g_lpKezo->dX << "," << g_lpKezo->dY
        << " (x " << seen.minX << ".." << seen.maxX << ", y " << seen.minY << ".." << seen.maxY << "); " << row.kind;
  if (seen.kind)
    where << " from " << seen.kindX0 << "," << seen.kindY0 << " to " << seen.kind->GetX() << "," << seen.kind->GetY();
  SCOPED_TRACE(where << "; sounds:" << Listed(seen.sounds));
  row.check(seen, *g_lpKezo);
  if (testing::Test::HasFailure()) test_frames::SaveShown(std::string("meeting_") + row.name);
}

}  // namespace

void PrintTo(const Meeting& row, std::ostream* out) { *out << row.name << " on " << row.level; }

namespace {

std::string RowName(const testing::TestParamInfo<Meeting>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Rows, HeroMeets, testing::ValuesIn(Rows()), RowName);

}  // namespace

}  // namespace meetings
