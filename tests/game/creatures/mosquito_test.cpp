// The mosquito: the eight flight figures, mosquitoes of one speed flying in step, any hit
// killing it with one drop and a fall, a live one parked far away handed back to the level
// and built again, and routes that are not whole.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "../test_frames.h"
#include "base/object_manager.h"
#include "../map_probe.h"
#include "creatures/flight_figures.h"
#include "creatures/mosquito.h"
#include "creatures/mosquito_manager.h"
#include "figure_flyers_test_support.h"
#include "sound/sound_ruler.h"
#include "test_support.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

using creatures_test::CreatureOf;

TEST(FlightFigures, EachFigureAtItsTellingAngles) {
  const CFlightTables tables;
  const double cx = 100, cy = 200, rx = 40, ry = 30;
  const double c45 = std::cos(45 * 0.017453292519444445);
  struct Case {
    int figure, angle;
    double x, y;
  } cases[] = {
      {1, 0, 100, 170},   {1, 90, 140, 230}, {1, 180, 100, 170}, {1, 270, 60, 230},  // the swing
      {2, 0, 100, 230},   {2, 90, 140, 200},                                         // the ellipse
      {3, 90, 100, 230},  {4, 90, 140, 200}, {4, 270, 60, 200},                      // the lines
      {5, 180, 140, 170}, {5, 359, 100 + 40 * std::sin(179 * 0.017453292519444445), 200 + 30 * std::cos(359 * 0.017453292519444445)},
      {6, 45, 140, 200 + 30 * c45}, {7, 0, 140, 200}, {7, 45, 100 + 40 * c45, 230},  // the eights
      {8, 90, 140, 230},  {8, 270, 60, 170},                                         // the diagonal
  };
  for (const Case& c : cases) {
    double x = -1, y = -1;
    FlightFigurePoint(tables, c.figure, c.angle, cx, cy, rx, ry, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-6) << "figure " << c.figure << " angle " << c.angle;
    EXPECT_NEAR(y, c.y, 1e-6) << "figure " << c.figure << " angle " << c.angle;
  }
  // Figure 3 keeps x and figure 4 keeps y exactly; a number that names no figure moves nothing.
  for (int angle = 0; angle < 360; angle += 7) {
    double x = 0, y = 0;
    FlightFigurePoint(tables, 3, angle, cx, cy, rx, ry, &x, &y);
    EXPECT_EQ(x, cx);
    FlightFigurePoint(tables, 4, angle, cx, cy, rx, ry, &x, &y);
    EXPECT_EQ(y, cy);
  }
  for (int figure : {0, 9, -1}) {
    double x = 7, y = 8;
    FlightFigurePoint(tables, figure, 90, cx, cy, rx, ry, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
  }
  // Negative half sizes mirror the figure.
  double x = 0, y = 0;
  FlightFigurePoint(tables, 2, 90, cx, cy, -rx, -ry, &x, &y);
  EXPECT_NEAR(x, 60, 1e-6);
  // The angle: speed times the tick counter as an unsigned 32-bit product, in degrees.
  EXPECT_EQ(FlightAngle(0, 12345), 0);
  EXPECT_EQ(FlightAngle(3, 121), 3);
  EXPECT_EQ(FlightAngle(15, INT_MAX), 113);
}

TEST(Mosquito, FliesItsFigureInStepWithItsKindAndComesBackAfterParking) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLMO01"));
  const std::vector<int> lines = level_play::RecordsOf("Mosquito4");
  ASSERT_EQ(lines.size(), 2u);
  level_play::StepAndDraw(game, "");
  CMosquito* first = CreatureOf<CMosquito>(lines[0]);
  ASSERT_NE(first, nullptr);  // in the band beyond the view's right edge
  EXPECT_FALSE(g_lpLevel->objects[lines[0]].is_active());
  EXPECT_EQ(first->nFigure, 4);
  EXPECT_EQ(first->nAngleSpeed, 3);
  EXPECT_EQ(first->dHalfX, 80.0);
  EXPECT_EQ(first->dHalfY, 50.0);
  EXPECT_EQ(level_play::RunPriority(first), CMosquito::kRunPriority);
  EXPECT_EQ(first->nDisplayPriority / 1000, CMosquito::kBand / 1000);
  EXPECT_EQ(first->GetFlags(), kKindCreature);
  // Three degrees a tick along its line; the fly sound comes once a wing cycle.
  level_play::StepAndDraw(game, "");  // its first run takes the phase of the tick counter
  const int flyId = figure_flyers_test::SoundIdOf(g_lpMosquitoManager->SoundTable(), "MosquitoSndFly");
  const int frames = first->lpSprite->phases;
  int cycles = 0;
  for (int i = 0; i < 2 * frames; ++i) {
    const int angle = first->nAngle;
    level_play::StepAndDraw(game, "");
    EXPECT_EQ(first->nAngle, (angle + 3) % 360);
    EXPECT_NEAR(first->x, 470.0 + 80.0 * std::sin(first->nAngle * 0.017453292519444445), 1e-6);
    EXPECT_EQ(first->y, 330.0);
    if (first->nFrame == 0) {
      ++cycles;
      EXPECT_EQ(KezoSoundRuler::GetSourceSound(first->nSource), flyId);
    }
  }
  EXPECT_EQ(cycles, 2);
  // It is a creature in the actor map where the next tick puts it.
  level_play::MapProbe touch(static_cast<int>(470.0 + 80.0 * std::sin((first->nAngle + 3) * 0.017453292519444445)), 330);
  touch.Enter();
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(touch.actor, first);

  // The ellipse: figure from the frame, its route from the reserve, two degrees a tick in a
  // level that holds a fly.
  figure_flyers_test::WatchFrom(game, 950.0);
  CMosquito* ellipse = level_play::RunningOf<CMosquito>("Mosquito");
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->nFigure, 2);
  EXPECT_EQ(ellipse->nAngleSpeed, 2);
  EXPECT_EQ(ellipse->dHalfX, 100.0);
  EXPECT_EQ(ellipse->dHalfY, 100.0);
  // The second mosquito of the line was built later, and flies in step with the first.
  CMosquito* second = CreatureOf<CMosquito>(lines[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(level_play::RunPriority(first), CMosquito::kRunPriority);
  EXPECT_EQ(second->nAngle, first->nAngle);
  EXPECT_NEAR(second->x - 1300.0, first->x - 470.0, 1e-9);
  game.Frame();  // drops what the ticks without frames entered
  level_play::StepAndDraw(game, "");
  EXPECT_TRUE(test_frames::SaveShown("mosquitoes"));

  // Far away it parks; its countdown runs out and its record goes back to the level...
  figure_flyers_test::WatchFrom(game, 2300.0, 400);
  EXPECT_EQ(CreatureOf<CMosquito>(lines[0]), nullptr);
  EXPECT_TRUE(g_lpLevel->objects[lines[0]].is_active());
  // ...which builds it again when the view comes back.
  figure_flyers_test::WatchFrom(game, 100.0, 400);
  CMosquito* again = CreatureOf<CMosquito>(lines[0]);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->fDead, 0);
  EXPECT_FALSE(g_lpLevel->objects[lines[0]].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Mosquito, AnyHitKillsItWithOneDropAndAFallAndItNeverComesBack) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLMO01"));
  level_play::HeroOutOfPlay();  // ticks without frames from here on: no ground to stand on
  const int record = level_play::RecordsOf("Mosquito4")[0];
  game.Run(1);
  CMosquito* mosquito = CreatureOf<CMosquito>(record);
  ASSERT_NE(mosquito, nullptr);
  EXPECT_EQ(mosquito->Hit(-2.0, 0.01), 1);  // the weakest hit kills
  EXPECT_EQ(mosquito->fDead, 1);
  EXPECT_EQ(mosquito->nFrame, 0);
  EXPECT_EQ(KezoSoundRuler::GetSourceSound(mosquito->nSource),
            figure_flyers_test::SoundIdOf(g_lpMosquitoManager->SoundTable(), "MosquitoSndDie"));
  const double y0 = mosquito->y;
  level_play::MapProbe touch(static_cast<int>(mosquito->x), static_cast<int>(mosquito->y));
  touch.Enter();
  game.Run(1);
  EXPECT_EQ(touch.actor, nullptr);  // the dead write nothing
  EXPECT_EQ(mosquito->fDropPending, 0);
  EXPECT_LT(mosquito->y, y0);  // knocked up first
  EXPECT_LT(mosquito->vx, 0.0);
  // A second kill restarts the fall with the full power but drops nothing more.
  EXPECT_EQ(mosquito->Kill(3.0), 1);
  EXPECT_EQ(mosquito->vx, 3.0);
  EXPECT_EQ(mosquito->vy, mosquito->dKillJumpPower);
  const int frames = mosquito->lpSprite->phases;
  game.Run(frames + 3);
  EXPECT_EQ(mosquito->nFrame, frames - 1);  // the die cycle holds its last frame
  EXPECT_EQ(mosquito->fDropPending, 0);
  // It falls out of sight, parks, and its record stays out of the level.
  game.Run(400);
  EXPECT_EQ(level_play::RunningObject(record), nullptr);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Mosquito, RoutesThatAreNotWholeAreReportedOnceAndTheFlyersKeepToWhatTheyHave) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADFLYERS"));
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(CObjectManager::FaultCount("UWAGA  CMosquito::Init brak pierwszego linku"), 1);
  EXPECT_EQ(CObjectManager::FaultCount("UWAGA  CWasp::Init brak drugiego linku"), 1);
  CMosquito* still = level_play::RunningOf<CMosquito>("Mosquito1");
  CMosquito* line = level_play::RunningOf<CMosquito>("Wasp4");
  CTheGame* noFigure = level_play::RunningObject(level_play::RecordsOf("Mucha3")[0]);
  ASSERT_NE(still, nullptr);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(noFigure, nullptr);
  level_play::HeroOutOfPlay();
  game.Run(40);
  EXPECT_EQ(still->x, 450.0);  // no half sizes: the swing shrinks to its centre
  EXPECT_EQ(still->y, 330.0);
  EXPECT_EQ(line->dHalfX, 60.0);  // a horizontal line is all it has
  EXPECT_EQ(line->dHalfY, 0.0);
  EXPECT_NE(line->x, 480.0);
  EXPECT_EQ(noFigure->x, 500.0);  // figure 9: it stays where it was placed
  EXPECT_EQ(noFigure->y, 260.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Mosquito, TheHerosPunchKillsOneItWalksUpTo) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLMO03"));
  const int record = level_play::RecordsOf("Mosquito4")[0];
  g_lpKezo->fImmortal = 1;  // its touch would cost a heart: the walk up is not the point
  g_lpKezo->nImmortalTime = 1500;
  CMosquito* mosquito = nullptr;
  for (int i = 0; i < 300 && (!mosquito || mosquito->x - g_lpKezo->dX > 24.0); ++i) {
    level_play::StepAndDraw(game, "right");
    if (!mosquito) mosquito = CreatureOf<CMosquito>(record);
  }
  ASSERT_NE(mosquito, nullptr);
  EXPECT_EQ(mosquito->x, 470.0);  // angle speed 0: it never leaves its first point
  for (int i = 0; i < 30 && !mosquito->fDead; ++i) level_play::StepAndDraw(game, "punch");
  EXPECT_EQ(mosquito->fDead, 1) << "the punch never met the mosquito";
  EXPECT_GT(mosquito->vx, 0.0);  // knocked away from the hero
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
