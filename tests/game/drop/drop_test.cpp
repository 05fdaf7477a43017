// No pit without a hole: the drop check over every level the main map reaches, the check
// shown on its fixture (a pit whose holes are switched off fails where the hero falls in;
// the same pit with its holes passes), and a hole met as a player meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../level_play.h"
#include "../test_frames.h"
#include "drop_check.h"

namespace {

using drop_check::MapLevel;

// One game for every check of a program (its start takes seconds; a level switch does not),
// closed when the tests are over.
scenario::Game* g_game = nullptr;
class OneGame : public ::testing::Environment {
 public:
  void TearDown() override {
    if (g_game) {
      EXPECT_EQ(g_game->Close(), 0);
      delete g_game;
    }
    g_game = nullptr;
  }
};
[[maybe_unused]] ::testing::Environment* const g_oneGame = ::testing::AddGlobalTestEnvironment(new OneGame);
scenario::Game& Game() {
  if (!g_game) g_game = new scenario::Game;
  return *g_game;
}

std::vector<std::string> MapLevelNames() {
  std::vector<std::string> names;
  for (const MapLevel& level : drop_check::MapLevels()) names.push_back(level.name);
  return names;
}

class MapLevelDrops : public ::testing::TestWithParam<MapLevel> {};

TEST_P(MapLevelDrops, NoDropFallsOutOfTheWorld) {
  const MapLevel& level = GetParam();
  ASSERT_TRUE(drop_check::Load(Game(), level)) << level.name << " did not come up";
  const drop_check::Result result = drop_check::Check(Game());
  ASSERT_FALSE(result.drops.empty()) << level.name;
  const std::string fell = drop_check::Ranges(result.Fell());
  EXPECT_TRUE(fell.empty()) << level.name << ": the hero falls out of the world from the drops at x " << fell
                            << " (no hole below, and no ground or wall closes the way)";
}

INSTANTIATE_TEST_SUITE_P(Map, MapLevelDrops, ::testing::ValuesIn(drop_check::MapLevels()),
                         [](const ::testing::TestParamInfo<MapLevel>& info) { return info.param.name; });

// The check reaches every level a player can: the bosses' levels by their entries, and the
// levels at the ends of the groups' chains of exits.
TEST(MapLevels, TakeInTheBossesAndTheEndsOfTheChainsOfExits) {
  const std::vector<std::string> names = MapLevelNames();
  ASSERT_GT(names.size(), 20u);
  for (const char* name : {"TRBR02", "LACA01", "RUSW02", "POFT01", "PLFIX01", "WINA01"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is no level of the map";
}

// The fixture: the pit from x 512 to 608, two holes below it.
const MapLevel kPit{0, "BADPIT"};
constexpr int kPitLeft = 512, kPitRight = 608;

TEST(DropFixture, APitWithoutItsHolesFailsWhereTheHeroFallsIn) {
  ASSERT_TRUE(drop_check::Load(Game(), kPit));
  const std::vector<int> holes = level_play::RecordsOf("dziura");
  ASSERT_EQ(holes.size(), 2u);
  for (int n : holes) g_lpLevel->objects[n].type &= static_cast<std::uint16_t>(~Lobject::type_active);
  const drop_check::Result result = drop_check::Check(Game());
  // The drops over the pit, and those whose walk right leads into it.
  EXPECT_EQ(drop_check::Ranges(result.Fell()), "416-560");
  EXPECT_TRUE(result.Holes().empty());
  for (int x : result.Fell()) EXPECT_LT(x, kPitRight);
}

TEST(DropFixture, ThePitWithItsHolesPasses) {
  ASSERT_TRUE(drop_check::Load(Game(), kPit));
  const drop_check::Result result = drop_check::Check(Game());
  EXPECT_EQ(drop_check::Ranges(result.Fell()), "");
  const std::vector<int> holes = result.Holes();
  EXPECT_NE(std::find(holes.begin(), holes.end(), kPitLeft), holes.end()) << drop_check::Ranges(holes);
  EXPECT_NE(std::find(holes.begin(), holes.end(), kPitLeft + drop_check::kDropStep), holes.end());
}

// A hole met as a player meets it: walking right from the start, the hero falls into the
// pit; the hole costs him a heart, and the level starts again with him at its start.
TEST(Hole, TakesAHeartAndStartsTheLevelAgainWithTheHeroAtItsStart) {
  scenario::Game& game = Game();
  ASSERT_TRUE(drop_check::Load(game, kPit));  // started afresh: three hearts, not immortal
  CKezo& hero = *g_lpKezo;
  ASSERT_EQ(hero.nHearts, 3);
  const double startX = hero.dX, startY = hero.dY;
  bool inThePit = false;
  for (int t = 0; t < 400 && hero.nHearts == 3; ++t) {
    level_play::StepAndDraw(game, "right");
    inThePit = inThePit || hero.dY > 480.0;
  }
  test_frames::SaveShown("hole_swallowed");
  ASSERT_EQ(hero.nHearts, 2) << "the hero at " << hero.dX << "," << hero.dY;
  EXPECT_TRUE(inThePit);
  EXPECT_GT(hero.dX, kPitLeft - 16.0);
  EXPECT_LT(hero.dX, kPitRight + 16.0);
  const bool back = level_play::StepUntil(game, 400, [&] { return !hero.fHit && hero.dX == startX; });
  test_frames::SaveShown("hole_back_at_the_start");
  ASSERT_TRUE(back) << "the hero at " << hero.dX << "," << hero.dY;
  EXPECT_DOUBLE_EQ(hero.dY, startY);
  EXPECT_EQ(hero.nHearts, 2);
  const scenario::State s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Game);
  EXPECT_EQ(s.level, "BADPIT");
  // He stands at the start again and plays on.
  level_play::StepUntil(game, 100, [&] { return hero.fOnGround && !hero.fImmortal; });
  EXPECT_TRUE(hero.fOnGround);
  EXPECT_LT(std::abs(hero.dX - startX), 1.0);
}

}  // namespace
