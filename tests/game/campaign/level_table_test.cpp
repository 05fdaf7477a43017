// Every sample level through the main map with the real data: each entry entered from the
// map, each of its levels (with its area's tune) left through the exit its entrance leads
// to, the last one back to the map. The dragon's level has no marker (its defeat takes the
// exit): the developer key sequence of the level's exit leaves it. No level raises a
// message box in front of the player: records broken on purpose live in test fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/globals.h"
#include "campaign_test_support.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "korvel_Ini.h"
#include "sound/app_sounds.h"
#include "test_support.h"

namespace {

TEST(CampaignLevels, EveryEntryLeadsThroughItsLevelsBackToTheMap) {
  testing_support::TempDir slot;
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  g_lpMap->m_strSlotPath = slot.File("~DF12121.TMP_");
  testing_support::WriteFile(g_lpMap->m_strSlotPath, std::string(6, '\0'));
  testing_support::WriteFile(slot.File("~DF12121D.TMP_"), std::string(12, '\0'));
  std::vector<std::string> all;
  std::size_t boxesSeen = 0;
  for (const campaign_test::Entry& row : campaign_test::Campaign()) {
    SCOPED_TRACE("entry " + std::to_string(row.entry));
    ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
    // The walker's enter request on the entry: the map tick asks for the switch, the next
    // tick serves it.
    g_lpWalker->m_nChosenEntry = row.entry;
    g_lpWalker->m_fEnterRequest = 1;
    game.Run(2);
    ASSERT_EQ(g_lpMap->m_nCurrentEntry, row.entry);
    std::vector<std::string> played;
    while (game.Read().mode == scenario::Mode::Game && played.size() < row.levels.size() + 1) {
      played.push_back(game.Read().level);
      // Its name gives the level its tune (a name outside the areas' has none).
      EXPECT_TRUE(g_hashAppSounds.Exists(kLevelMusicLabel)) << played.back() << " has no tune";
      int x = 0, y = 0;
      if (campaign_test::ExitMarker(x, y)) {
        ASSERT_TRUE(campaign_test::WalkIntoExit(game)) << played.back() << " exit at " << x << "," << y;
      } else {
        campaign_test::TypeSequence(game, "2551");
        ASSERT_TRUE(campaign_test::RunUntilLevelLeft(game, 5)) << played.back();
      }
      game.Run(2);  // the switch, or the return and the map
    }
    EXPECT_EQ(played, row.levels);
    EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
    EXPECT_EQ(game.Read().level, "MAPMAIN");
    campaign_test::ExpectNoNewBoxes(game, boxesSeen);
    all.insert(all.end(), played.begin(), played.end());
  }
  // Every level of [Levels.List] but the maps and the framework's test level is played.
  for (int n = 1; n < 100; ++n) {
    const char* listed = g_lpMap->m_lpIni->_GetString("Levels.List", std::to_string(n).c_str());
    const std::string name = listed ? listed : "";
    if (name.empty() || name == "MAPMAIN") continue;
    EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
  }
  EXPECT_EQ(all.size(), 32u);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
