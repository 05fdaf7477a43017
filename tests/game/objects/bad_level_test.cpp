// A level of bad object records loads and plays; each fault is reported once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../level_play.h"
#include "base/object_manager.h"
#include "objects/power_up.h"
#include "objects/power_up_manager.h"

namespace {

// The lines of the program's logs in the private temporary folder.
std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  const char* folder = std::getenv("ZEMBRA_TEMP");
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder ? folder : ".", ec)) {
    if (entry.path().extension() != ".log") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  return lines;
}

// How many reports of text the log holds after its first `from` lines.
int Reports(const std::vector<std::string>& lines, std::size_t from, const std::string& text) {
  int count = 0;
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find("More info:") != std::string::npos && lines[i].find(text) != std::string::npos) ++count;
  return count;
}

TEST(BadLevel, LoadsAndPlaysWithEachFaultReportedOnce) {
  const std::size_t logBefore = LogLines().size();
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADOBJECTS"));
  game.Run(60);
  g_lpKezo->PlaceAt(400, 440);
  game.Run(60);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Game);
  const std::string faults[] = {
      "CPowerUpManager::builder: record %d has slot word 77 (0..39): not built",
      "CPowerUpManager::builder: record %d has slot word -5 (0..39): not built",
      "uwaga nie okreslony Food!!! (record %d, slot 3)",
      "CEndOfLevelManager::builder:  UWAGA!!!   niezlinkowany endOfLevel (x=200,y=448)  !!!",
      "CEndOfLevelManager::builder:  UWAGA!!!   niezlinkowany endOfLevel (x=250,y=448)  !!!",
  };
  const std::vector<int> plain = level_play::RecordsOf("PowerUp");
  const std::vector<int> food = level_play::RecordsOf("PowerUpFood");
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(food.size(), 1u);
  const int numbers[] = {plain[0], plain[1], food[0], 0, 0};
  for (std::size_t i = 0; i < std::size(faults); ++i) {
    char text[256];
    std::snprintf(text, sizeof text, faults[i].c_str(), numbers[i]);
    EXPECT_GE(CObjectManager::FaultCount(text), 1) << text;
    EXPECT_EQ(Reports(LogLines(), logBefore, text), 1) << text;
  }
  // Bad slot words give nothing to take; the random records beyond the placement table
  // are not built, but the coin placed after them is.
  EXPECT_EQ(level_play::RunningObject(plain[0]), nullptr);
  EXPECT_EQ(level_play::RunningObject(plain[1]), nullptr);
  const std::vector<int> randoms = level_play::RecordsOf("PowerUpRandom");
  int built = 0;
  for (int n : randoms) built += level_play::RunningObject(n) ? 1 : 0;
  EXPECT_EQ(built, 24);
  EXPECT_NE(level_play::RunningObject(level_play::RecordsOf("PowerUpCoin")[0]), nullptr);
  EXPECT_TRUE(g_lpPowerUpManager->PlacementTable().empty());
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
