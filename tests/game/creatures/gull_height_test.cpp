// A recovered gull climbing back to its flying height settles there with its take-off call
// only once its feet source is free: while another sound still plays there, it keeps
// stepping round the height.
#include <gtest/gtest.h>

#include <cmath>

#include "base/globals.h"
#include "creatures/gull.h"
#include "creatures/gull_manager.h"
#include "hero/kezo.h"
#include "scenario.h"
#include "sound/sound_ruler.h"

namespace {

// The gull placed from the record at (x, y), or null.
CGull* GullAt(double px, double py) {
  for (int i = 0; i < CTheGame::nIloscRun; ++i) {
    auto* gull = dynamic_cast<CGull*>(CTheGame::tabRun[i].lpObject);
    if (gull && gull->dHomeY == py && std::fabs(gull->x - px) < 200.0) return gull;
  }
  return nullptr;
}

TEST(GullHeight, TheGullSettlesAtItsHeightOnlyWithItsFeetSourceFree) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  ASSERT_TRUE(KezoSoundRuler::IsSoundOn());
  // The hero held still near the bomb gull of x 1900, height 280, until it is built.
  g_lpKezo->fInCannon = 1;
  CGull* gull = nullptr;
  for (int i = 0; i < 300 && !gull; ++i) {
    g_lpKezo->PlaceAt(1800, 440);
    game.Run(1);
    gull = GullAt(1900, 280);
  }
  ASSERT_NE(gull, nullptr);
  ASSERT_GT(gull->dTakeOffSpeed, 0.0);
  ASSERT_EQ(gull->Hit(2.0, 5.0), 2);
  for (int i = 0; i < 300 && gull->GetFlags() != kKindCreature; ++i) game.Run(1);
  ASSERT_EQ(gull->GetFlags(), kKindCreature);  // recovered: it climbs back
  for (int i = 0; i < 300 && gull->y - gull->dHomeY > 2.0 * gull->dTakeOffSpeed; ++i) game.Run(1);
  ASSERT_GT(gull->y, gull->dHomeY);

  // A sound held on its feet source as it comes within a step of its height.
  g_lpGullManager->SoundTable().Play("SndGullFly", static_cast<int>(gull->x), static_cast<int>(gull->y),
                                     gull->nLegsSource, 1, CSoundLabels::kLoop);
  ASSERT_TRUE(KezoSoundRuler::IsSourcePlaying(gull->nLegsSource));
  for (int i = 0; i < 10; ++i) {
    game.Run(1);
    EXPECT_NE(gull->y, gull->dHomeY) << i;
    EXPECT_LT(std::fabs(gull->y - gull->dHomeY), 2.0 * gull->dTakeOffSpeed) << i;
  }
  KezoSoundRuler::StopSource(gull->nLegsSource);
  game.Run(1);
  EXPECT_EQ(gull->y, gull->dHomeY);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
