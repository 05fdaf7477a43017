#include "hero_scenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "key_feed.h"
#include "shell/camera.h"
#include "shell/globals.h"
#include "vidrane/video.h"

namespace hero_test {

void Hold(scenario::Game& game, const std::string& keys, int ticks) {
  // The harness sees strokes, not keys held over several ticks: each tick strikes the keys
  // anew, which the key dispatch takes as held and as newly struck.
  std::vector<int> codes;
  std::istringstream words(keys);
  for (std::string word; words >> word;) codes.push_back(scenario::KeyCode(word));
  for (int t = 0; t < ticks && game.Running(); ++t) {
    // Two strokes: the dispatch's held test takes one, its stroke test the other.
    for (int code : codes)
      for (int stroke = 0; stroke < 2; ++stroke) {
        scenario::FeedKey(code, false);
        scenario::FeedKey(code, true);
      }
    game.Run(1);
    game.Frame();
  }
  for (int code : codes) scenario::FeedKey(code, false);
}

CKezo& Hero() { return *g_lpKezo; }

void StartOnGround(scenario::Game& game, double x) {
  ASSERT_TRUE(game.Start(kLevel));
  ASSERT_NE(g_lpKezo, nullptr);
  game.Frame();
  if (x != Hero().dX) {
    // Put the view on the hero at once, so that the shelves around it are built.
    Hero().PlaceAt(x, Hero().dY);
    g_lpCamera->JumpTo(x - 160.0, Hero().dY - 150.0);
    g_dCameraX = g_lpCamera->GetOffsetX();
    g_dCameraY = g_lpCamera->GetOffsetY();
    g_dViewX = -g_dCameraX;
    g_dViewY = -g_dCameraY;
    game.Frame();
  }
  Hold(game, "", 20);
  ASSERT_TRUE(Hero().fOnGround) << "the hero did not land at " << Hero().dX << "," << Hero().dY;
}

std::string SaveFrame(scenario::Game& game, const std::string& name) {
  const char* folder = std::getenv("ZEMBRA_TEMP");
  const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
  const std::string path = (dir / ("hero_" + name + ".png")).string();
  // The frame shown after the last tick: drawing another would show an empty display list.
  EXPECT_TRUE(game.Running() && Video::save_frame(path.c_str())) << path;
  return path;
}

}  // namespace hero_test
