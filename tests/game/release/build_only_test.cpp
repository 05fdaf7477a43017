// The release program's build-only operations: the alternative level reset, the
// frame-statistics line, placing a collision owner by hand, the walker's state reset and
// the shadow service's loading from a given ini object.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../level_play.h"
#include "base/camera.h"
#include "base/shadow.h"
#include "base/shelf_owners.h"
#include "creatures/spider_small_manager.h"
#include "frontend/kezo_on_the_map.h"
#include "korvel_Ini.h"
#include "mechanisms/shelf_manager.h"
#include "objects/background_sound_manager.h"
#include "objects/end_of_level_manager.h"
#include "objects/entry_marker_manager.h"
#include "objects/obelisk_manager.h"
#include "objects/secret_marker_manager.h"
#include "objects/teleport_manager.h"
#include "release/debug_overlay.h"
#include "release/lift_direction_steps.h"
#include "shell/demo_record.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "test_support.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

// Calls each operation directly and checks what it changes and what it leaves alone. The reset
// tests and the lift table first put fields on values the operation would not leave by itself, so
// that a cleared, reread or untouched field can be told apart. The tests that need the shared
// managers, map, shadow or screen line start POSS01 and reach them through globals; the walker and
// the lift steps work on local objects with no game running. The environment declared here gives
// the shadow test a path for its ini file.
extern testing_support::PrivateEnvironment g_environment;

namespace {

// Sets a manager's display counter from outside, as its builder would have moved it.
struct CounterAccess : CObjectManager {
  // Naming the counter through the derived struct gets past its access limit, yet the pointer's
  // type is still that of a CObjectManager member, because the counter is declared there. It can
  // therefore be applied to a manager of another class, and no CounterAccess object is needed.
  static constexpr int CObjectManager::*counter = &CounterAccess::m_nDisplayCounter;
};
void SetCounter(CObjectManager* manager, int value) { manager->*CounterAccess::counter = value; }

// The counters are set to 7, which is neither 0 nor the 1 a placed spider gives, so afterwards 7
// means not touched and 0 means cleared. A manager whose reset starts or stops clearing its
// counter has to change lists here.
TEST(BuildOnly, TheAlternativeLevelResetClearsEachManagersPerLevelState) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(g_lpSpiderSmallManager->DisplayCounter(), 1);  // one spider placed
  // The managers whose reset does nothing, and those with more to reset.
  const std::vector<CObjectManager*> untouched = {g_lpShelfManager, g_lpTeleportManager, g_lpEntryMarkerManager,
                                                  g_lpObeliskManager};
  const std::vector<CObjectManager*> cleared = {g_lpSpiderSmallManager, g_lpBackgroundSoundManager,
                                                g_lpEndOfLevelManager, g_lpSecretMarkerManager};
  for (CObjectManager* m : untouched) SetCounter(m, 7);
  for (CObjectManager* m : cleared) SetCounter(m, 7);
  g_nSecretsFound = 3;
  g_lpEndOfLevelManager->m_fExitsEnabled = 0;
  // Read before the settings are moved, as these are the values the reset must bring back from the
  // shadow's settings.
  const double height = g_lpShadow->BaseHeight(), speed = g_lpShadow->Speed();
  const Sprite* shadowSprite = g_lpShadow->ShadowSprite();
  // Height and speed are moved off their loaded values so that rereading them shows. The sprite
  // goes back in unchanged; the cast is needed only because the getter returns it as const.
  g_lpShadow->Set(const_cast<Sprite*>(shadowSprite), height + 5.0, speed + 1.0);
  // Lowered first, so that the 1 expected below can only come from the reset.
  g_fTransitionDone = 0;

  g_lpKezoApp->ResetLevelManagers();
  for (CObjectManager* m : untouched) EXPECT_EQ(m->DisplayCounter(), 7) << m->Name();
  for (CObjectManager* m : cleared) EXPECT_EQ(m->DisplayCounter(), 0) << m->Name();
  EXPECT_EQ(g_nSecretsFound, 0);
  EXPECT_EQ(g_lpEndOfLevelManager->m_fExitsEnabled, 1);
  EXPECT_EQ(g_lpBackgroundSoundManager->LastSelector(), 0);
  // The shadow's settings read again, its sprite kept.
  EXPECT_EQ(g_lpShadow->BaseHeight(), height);
  EXPECT_EQ(g_lpShadow->Speed(), speed);
  EXPECT_EQ(g_lpShadow->ShadowSprite(), shadowSprite);
  EXPECT_EQ(g_lpCamera->ViewLeft(), g_lpLevel->start_x - 100.0);
  EXPECT_EQ(g_lpCamera->ViewTop(), g_lpLevel->start_y - 100.0);
  EXPECT_EQ(g_fTransitionDone, 1);
  // The game goes on from there.
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(game.Close(), 0);
}

TEST(BuildOnly, TheStatisticsLineKeepsItsFormatAndIsDrawnWhiteOnBlack) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  level_play::StepAndDraw(game, "");
  g_fDemoRecord = 0;
  const std::string line = DebugOverlayLine();
  // Most of the numbers vary with the machine and the moment, so only their form is matched. The
  // run-list size is spliced in as its exact value, which holds because no tick runs between
  // building the line and reading the count. The whole line must match, including the two spaces
  // before SizeOfRunTbl.
  const std::regex format(
      "-?[0-9]+ FPS \\(-?[0-9]+\\) SoundMem = [0-9]+ NumberOfFrame = -?[0-9]+ FreeSoundSources = [0-9]+  "
      "SizeOfRunTbl = " +
      std::to_string(CTheGame::nIloscRun));
  EXPECT_TRUE(std::regex_match(line, format)) << line;
  // While a demo is recorded the line shrinks to the bare frame number.
  g_fDemoRecord = 1;
  g_nNumberOfFrame = 1234;
  EXPECT_EQ(DebugOverlayLine(), "1234");
  g_fDemoRecord = 0;

  // The size is turned from bytes into 32-bit pixels; the extra one covers a remainder lost in the
  // division. The buffer is declared before the screen that draws into it, so it outlives it.
  std::vector<std::uint32_t> memory(Screen::mem_required(320, 200, 200) / 4 + 1);
  Screen screen;
  ASSERT_EQ(screen.init(memory.data(), 320, 200, 320, 200), 1);
  // Grey is neither of the two colours counted below, so both counts hold overlay pixels alone and
  // an untouched pixel can be recognised.
  screen.fill(0xFF808080u);
  EXPECT_EQ(DrawDebugOverlay(screen), 1);
  int white = 0, black = 0;
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < 320; ++c) {
      white += screen.row(r)[c] == 0xFFFFFFFFu;
      black += screen.row(r)[c] == 0xFF000000u;
    }
  EXPECT_GT(white, 100);
  EXPECT_GT(black, white);
  EXPECT_EQ(screen.row(1)[0], 0xFF808080u);    // the line starts one pixel in
  EXPECT_EQ(screen.row(199)[319], 0xFF808080u);  // and leaves the rest of the frame
  EXPECT_EQ(game.Close(), 0);
}

TEST(BuildOnly, AnOwnerPlacedByHandIsInTheMapAndTheRunList) {
  // Sprite and owner are declared before the game so that they are destroyed after it: the game's
  // map and run list point at the owner, and the owner only borrows the sprite.
  std::unique_ptr<Sprite> sprite;
  CShelfKind1 owner;
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  level_play::StepAndDraw(game, "");
  sprite.reset(CTheGame::LoadSprite("sprMonsterWalkLeft"));
  owner.m_lpSprite = sprite.get();
  owner.x = 150.0;
  owner.y = 300.0;
  owner.Place(g_lpPlatformMap);
  // Looked up before the next step, since the platform map is emptied at the end of each game
  // step. The point is 10 above the owner's y, inside the area it covers.
  EXPECT_EQ(level_play::PlatformAt(150, 290), &owner);
  EXPECT_EQ(level_play::RunPriority(&owner), 3);
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(game.Close(), 0);
}

TEST(BuildOnly, TheWalkerResetClearsItsMovementAndKeepsWhereItIs) {
  CKezoOnTheMap walker;
  walker.SetPosition(120.0, 80.0);
  walker.MyShadowSize = 50;
  walker.m_nFrameCounter = 9;
  walker.m_fMoving = walker.m_fLeft = walker.m_fOnEntrance = walker.m_fCentring = 1;
  walker.m_nCurrentEntry = 4;
  walker.m_nChosenEntry = 3;
  walker.m_afPhase[5] = 1;
  // The phase's flag and its values are set apart because the reset treats them differently: the
  // flag is cleared, the 2.5 stays.
  walker.m_adPhase[5][0] = 2.5;
  walker.m_fSelectionMode = 1;
  walker.m_fEnterRequest = 1;
  walker.m_fHaltRequest = 1;
  walker.vx = 2.0;
  // These two are globals, not walker fields, but the reset clears them as well. The walker's own
  // enter and halt requests survive it.
  g_fTransitionRequest = g_fTransitionDone = 1;
  EXPECT_EQ(walker.ResetState(17), &walker);
  EXPECT_EQ(walker.m_fMoving + walker.m_fLeft + walker.m_fOnEntrance + walker.m_fCentring, 0);
  EXPECT_EQ(walker.m_nCurrentEntry, CKezoOnTheMap::kNoEntry);
  EXPECT_EQ(walker.m_nChosenEntry, 0);
  EXPECT_EQ(walker.m_afPhase[5], 0);
  EXPECT_EQ(walker.vx, 0.0);
  EXPECT_EQ(walker.m_fSelectionMode, 0);
  EXPECT_EQ(g_fTransitionRequest + g_fTransitionDone, 0);
  // Kept as they were.
  EXPECT_EQ(walker.GetX(), 120.0);
  EXPECT_EQ(walker.GetY(), 80.0);
  EXPECT_EQ(walker.MyShadowSize, 50);
  EXPECT_EQ(walker.m_nFrameCounter, 9);
  EXPECT_EQ(walker.m_adPhase[5][0], 2.5);
  EXPECT_EQ(walker.m_fEnterRequest, 1);
  EXPECT_EQ(walker.m_fHaltRequest, 1);
}

TEST(BuildOnly, TheShadowLoadsFromAGivenIniWithoutCheckingIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  const std::string path = g_environment.File("shadow_from.ini");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // ini is opened.
  std::ofstream(path) << "[Shadow]\nheight=0\nspeed=0.5\n";
  qelCIni ini('.', '=', '[', ']');
  ASSERT_NE(ini.Open(path.c_str()), 0);
  EXPECT_EQ(g_lpShadow->LoadFrom(&ini), g_lpShadow);
  // The caller opens and closes the ini. The values checked below are read after the close, so the
  // shadow must not depend on it staying open.
  ini.Close();
  EXPECT_EQ(g_lpShadow->BaseHeight(), 0.0);  // not refused
  EXPECT_EQ(g_lpShadow->Speed(), 0.5);
  ASSERT_NE(g_lpShadow->ShadowSprite(), nullptr);
  EXPECT_GT(g_lpShadow->ShadowSprite()->phases, 1);
  // Without a height no shadow is drawn, and the game goes on.
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(game.Close(), 0);
}

// In these cases a step that returns true also writes flags, and one that returns false leaves all
// four alone. Steps horizontal 2 and 4 give the same speeds, -2 at x 120 and 2 at x 80, but
// opposite answers. Vertical 1 already counts 99.6 as having reached 100.
TEST(BuildOnly, TheLiftDirectionStepsTurnAtTheirCoordinate) {
  using Step = bool (*)(LiftDirection&);
  struct Case {
    const char* name;
    Step step;
    double x, y;
    int ride;
    bool holds;
    double vx, vy;
    int flags[4];  // -1: left as it was (9)
  };
  // Turning coordinate 100, speed 2, lower limit 50; the flags start at 9.
  const Case cases[] = {
      {"vertical 1 above", VerticalStep1, 0, 90, 0, true, 0, -2, {0, 1, -1, -1}},
      {"vertical 1 at", VerticalStep1, 0, 99.6, 0, false, 0, 2, {-1, -1, -1, -1}},
      {"vertical 2 below", VerticalStep2, 0, 101, 0, true, 0, 2, {1, 0, -1, -1}},
      {"vertical 2 at", VerticalStep2, 0, 100, 0, false, 0, -2, {-1, -1, -1, -1}},
      {"horizontal 1 right, riding", HorizontalStep1, 120, 0, 1, true, -2, 0, {1, 0, -1, -1}},
      {"horizontal 1 left, riding, below the limit", HorizontalStep1, 40, 0, 1, false, 0, 0, {-1, -1, -1, -1}},
      {"horizontal 1 right, empty", HorizontalStep1, 120, 0, 0, true, 2, 0, {1, 0, -1, -1}},
      {"horizontal 2 right", HorizontalStep2, 120, 0, 0, true, -2, 0, {1, 0, -1, -1}},
      {"horizontal 2 left", HorizontalStep2, 80, 0, 0, false, 2, 0, {-1, -1, -1, -1}},
      {"horizontal 3 left", HorizontalStep3, 80, 0, 0, true, 2, 0, {0, 0, 1, 0}},
      {"horizontal 3 below the limit", HorizontalStep3, 40, 0, 0, true, 0, 0, {0, 0, 1, 0}},
      {"horizontal 3 right", HorizontalStep3, 120, 0, 0, false, 2, 0, {-1, -1, -1, -1}},
      {"horizontal 4 left", HorizontalStep4, 80, 0, 0, true, 2, 0, {0, 1, -1, -1}},
      {"horizontal 4 right", HorizontalStep4, 120, 0, 0, false, -2, 0, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    LiftDirection lift;
    lift.x = c.x, lift.y = c.y, lift.fRide = c.ride;
    lift.dTurn = 100.0, lift.dSpeed = 2.0, lift.dLowerLimit = 50.0;
    // 9 is a value no case expects a step to write, so a flag still at 9 was not touched.
    for (int& f : lift.afFlag) f = 9;
    EXPECT_EQ(c.step(lift), c.holds) << c.name;
    EXPECT_EQ(lift.vx, c.vx) << c.name;
    EXPECT_EQ(lift.vy, c.vy) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lift.afFlag[i], c.flags[i] < 0 ? 9 : c.flags[i]) << c.name << " flag " << i;
  }
}

}  // namespace
