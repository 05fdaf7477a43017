// Each boss beaten by the hero through keys alone, from the main map to the main map: the
// entry entered, the fight, the walk into the exit behind the boss (the dragon's defeat
// takes the exit itself), and what the return leaves: the walker in selection mode on the
// main map, and in the save slot the level's record with its boss byte followed by the
// main map's record. The final entry's boss starts the closing pictures, which end in the
// main menu, and writes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../test_frames.h"
#include "base/globals.h"
#include "boss_fights.h"
#include "campaign_test_support.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/map_records.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_slot_names.h"
#include "frontend/save_slot_parts.h"
#include "shell/slide_show.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

std::vector<frontend::MapRecord> SlotRecords() {
  std::string base;
  frontend::ReadWholeFile(frontend::SlotPartPath(g_lpMap->m_strSlotPath, frontend::SlotPart::Base), base);
  std::vector<frontend::MapRecord> records;
  std::size_t at = frontend::kBaseHeaderSize;
  frontend::MapRecord record;
  while (at < base.size() && frontend::DecodeRecord(base, at, record) == frontend::RecordRead::Ok)
    records.push_back(record);
  return records;
}

// From the main map with slot 1 fresh: the entry entered as the walker enters it, the
// boss fought, the level left; the game back on the main map.
void PlayBoss(int entry) {
  const boss_fight::Boss& boss = *boss_fight::BossAt(entry);
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  Video::max_frame_rate = 0;  // a frame every tick, without waiting for its turn
  game.Run(2);
  g_lpMap->m_strSlotPath = g_lpMenu->Slots().WorkingBasePath(1);
  g_lpMenu->ResetSlot(g_lpMap->m_strSlotPath);
  g_lpWalker->m_nChosenEntry = boss.entry;
  g_lpWalker->m_fEnterRequest = 1;
  game.Run(2);
  ASSERT_EQ(game.Read().mode, scenario::Mode::Game);
  ASSERT_EQ(game.Read().level, boss.level);
  ASSERT_TRUE(boss.fight(game)) << boss_fight::Failure();
  EXPECT_TRUE(test_frames::Save(game, std::string("boss-") + boss.name));
  const bool final = boss.entry == boss_fight::kFinalEntry;
  if (!final) {
    ASSERT_TRUE(boss_fight::WalkRightIntoExit(game)) << boss_fight::Failure();
  }
  if (final) {
    // The dragon's exit: the return raises the outro request, which the next frame takes up
    // as the closing pictures (the level flow holds meanwhile); nothing is written, and the
    // show ends in the main menu.
    for (int i = 0; i < 5 && !g_fIntro; ++i) boss_fight::Step(game, "");
    ASSERT_EQ(g_fIntro, 1);
    EXPECT_EQ(Slides().outro, 1);
    EXPECT_EQ(fBossDefeated, 0);
    EXPECT_TRUE(SlotRecords().empty());
    for (int frames = 0; g_fIntro && frames < 5000; ++frames) game.Draw();
    EXPECT_EQ(g_fIntro, 0);
    EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
    EXPECT_EQ(game.Close(), 0);
    return;
  }
  for (int i = 0; i < 5 && game.Read().mode == scenario::Mode::Game; ++i) boss_fight::Step(game, "");
  ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_EQ(game.Read().level, "MAPMAIN");
  // A death that is no defeat (the worm's) leaves the level as any level is left: the
  // walker walks on from the entry, and the level's record is the only one written.
  const bool defeated = boss.bossByte != 0;
  EXPECT_EQ(g_lpWalker->m_fSelectionMode, defeated ? 1 : 0);
  EXPECT_EQ(fBossDefeated, 0);
  const std::vector<frontend::MapRecord> records = SlotRecords();
  ASSERT_EQ(records.size(), defeated ? 2u : 1u);
  EXPECT_EQ(records[0].kind, frontend::kLevelRecord);
  EXPECT_EQ(records[0].previous, boss.entry);
  EXPECT_EQ(records[0].last, 0);
  EXPECT_EQ(records[0].boss, boss.bossByte);
  if (defeated) {
    EXPECT_EQ(records[1].kind, frontend::kMainMapRecord);
  }
  // The boss's entrance is done on the main map.
  Level& main = *g_lpMap->MapLevel(0);
  bool done = false;
  for (int n = 1; n < main.size; ++n)
    if (main[n].type_number() == main.typenum("Entrance") && main[n].frame == boss.entry)
      done = (main[n].status & 0x20) != 0;
  EXPECT_TRUE(done);
  EXPECT_EQ(game.Close(), 0);
}

TEST(BossFights, Worm) { PlayBoss(9); }
TEST(BossFights, RockPile) { PlayBoss(10); }
TEST(BossFights, Rhino) { PlayBoss(12); }
TEST(BossFights, Dragon) { PlayBoss(11); }
TEST(BossFights, Knight) { PlayBoss(5); }
TEST(BossFights, GlassyKnight) { PlayBoss(4); }

}  // namespace
