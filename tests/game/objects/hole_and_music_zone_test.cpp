// Holes written into the actor map at every build; music zones switching the tune only
// when the selector changes, and each level starting from its own tune.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "../record_builder.h"
#include "objects/background_sound_manager.h"
#include "objects/hole_manager.h"

namespace {

TEST(Hole, ItsSpriteIsAHoleOwnerInTheActorMapAtEveryBuild) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  const std::vector<int> holes = level_play::RecordsOf("dziura");
  ASSERT_EQ(holes.size(), 1u);
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, 1650, 440, 250);  // the camera comes after the hero
  for (int i = 0; i < 3; ++i) {
    game.Run(1);  // the maps are emptied and built again each step
    CTheGame* owner = level_play::ActorAt(1724, 446);
    ASSERT_NE(owner, nullptr) << "view at " << g_dViewX;
    EXPECT_EQ(owner, g_lpHoleManager->Hole());
    EXPECT_EQ(owner->GetFlags(), kKindHole);
  }
  EXPECT_TRUE(g_lpLevel->objects[holes[0]].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(MusicZone, SwitchesOnlyWhenTheSelectorChangesAndEachLevelStartsFromItsOwnTune) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  game.Run(1);
  CBackgroundSoundManager& zones = *g_lpBackgroundSoundManager;
  EXPECT_EQ(zones.LastSelector(), 0);
  int number = 0;
  Lobject r = record_builder::CopyOf("BackgroundSound", &number);
  const int selectors[] = {2, 3, 3, 0, 0};
  std::vector<int> seen;
  for (int s : selectors) {
    r.param = static_cast<std::uint16_t>(s);
    EXPECT_EQ(record_builder::Build(zones, r, number), 0);  // the zone stays as it is
    seen.push_back(zones.LastSelector());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 3, 0, 0}));
  r.param = 1;
  record_builder::Build(zones, r, number);
  EXPECT_EQ(zones.LastSelector(), 1);
  // A level load plays the level's own tune: the zones count from it again.
  zones.Load();
  EXPECT_EQ(zones.LastSelector(), 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(MusicZone, TheLevelsZonesSelectTheBossTuneAndBack) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  level_play::HeroOutOfPlay();
  std::vector<int> selectors;
  for (int x = 64; x < 2300; x += 4) {
    level_play::MoveHero(game, x, 440, 1);
    const int s = g_lpBackgroundSoundManager->LastSelector();
    if (selectors.empty() || selectors.back() != s) selectors.push_back(s);
  }
  // The level's tune, the boss tune from x 1200, the level's tune again from x 2200.
  EXPECT_EQ(selectors, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
