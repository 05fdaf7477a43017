#include "hero_scenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shell/globals.h"

namespace hero_test {

void Hold(scenario::Game& game, const std::string& keys, int ticks) {
  for (int t = 0; t < ticks && game.Running(); ++t) {
    game.Play(scenario::Script("0: " + keys));
    if (keys.empty()) game.Run(0);
    game.Frame();
  }
}

CKezo& Hero() { return *g_lpKezo; }

void StartOnGround(scenario::Game& game, double x) {
  ASSERT_TRUE(game.Start(kLevel));
  ASSERT_NE(g_lpKezo, nullptr);
  game.Frame();
  if (x != Hero().dX) Hero().PlaceAt(x, Hero().dY);
  Hold(game, "", 20);
  ASSERT_TRUE(Hero().fOnGround) << "the hero did not land at " << Hero().dX << "," << Hero().dY;
}

std::string SaveFrame(scenario::Game& game, const std::string& name) {
  const char* folder = std::getenv("ZEMBRA_TEMP");
  const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
  const std::string path = (dir / ("hero_" + name + ".png")).string();
  EXPECT_TRUE(game.SaveFrame(path)) << path;
  return path;
}

}  // namespace hero_test
