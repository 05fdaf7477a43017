// A lift parks once the hero has walked far enough from it: the lift and the starts of its
// path steps out of the view grown by 320 x 200, all but the start of the step that closes
// the ring. RULI01's lift A shuttles between its record at x 200 and its marker at 300.
#include <gtest/gtest.h>

#include "base/globals.h"
#include "mechanisms/lift.h"
#include "scenario.h"
#include "vidrane/level.h"

namespace {

// The run-list lift of the "winda" record at x 200, or null while it is parked.
CLift* LiftA() {
  const int type = g_lpLevel->typenum("winda");
  for (int i = 0; i < CTheGame::nIloscRun; ++i) {
    auto* lift = dynamic_cast<CLift*>(CTheGame::tabRun[i].lpObject);
    if (!lift) continue;
    const Lobject& record = (*g_lpLevel)[lift->GetLevelId()];
    if (record.type_number() == type && record.x == 200) return lift;
  }
  return nullptr;
}

void Walk(scenario::Game& game, const char* keys) {
  game.Play(scenario::Script(std::string("0: ") + keys));
  game.Frame();
}

TEST(LiftParking, TheMarkerClosingTheRingKeepsNoLiftInPlay) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  for (int t = 0; t < 20; ++t) Walk(game, "");
  ASSERT_NE(LiftA(), nullptr);
  // Walked right until the view grown by 320 has left the lift record's point (x 200) and
  // the lift at that end (64 wide) behind, and still holds the marker at 300.
  for (int t = 0; t < 400 && game.Read().cameraX - 320.0 < 250.0; ++t) Walk(game, "right");
  for (int t = 0; t < 20; ++t) Walk(game, "");
  const double left = game.Read().cameraX - 320.0;
  ASSERT_GT(left, 266.0);
  ASSERT_LT(left, 294.0);
  bool parked = false;
  for (int t = 0; t < 40 && !parked; ++t) {
    Walk(game, "");
    parked = LiftA() == nullptr;
  }
  EXPECT_TRUE(parked) << "the lift stayed in play with only the marker that closes its ring in view";
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
