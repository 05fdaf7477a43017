#include "hero_scenario.h"

#include <gtest/gtest.h>

#include "../test_frames.h"
#include "base/camera.h"
#include "base/globals.h"
#include "vidrane/video.h"

namespace hero_test {

void Hold(scenario::Game& game, const std::string& keys, int ticks) {
  for (int t = 0; t < ticks && game.Running(); ++t) {
    game.Play(scenario::Script("0: " + keys));
    game.Frame();
  }
}

CKezo& Hero() { return *g_lpKezo; }

void StartOnGround(scenario::Game& game, double x, const char* level) {
  ASSERT_TRUE(game.Start(level));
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
  // The frame shown after the last tick: drawing another would show an empty display list.
  EXPECT_TRUE(game.Running() && test_frames::SaveShown("hero_" + name)) << name;
  return test_frames::Path("hero_" + name);
}

}  // namespace hero_test
