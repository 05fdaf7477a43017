#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <thread>

#include "hostrel/harness.h"
#include "hostrel/hostrel.h"
#include "platform/input.h"
#include "platform/input_harness.h"
#include "platform/messages.h"
#include "test_support.h"

namespace {

class HostrelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(plat::StartInput()) << SDL_GetError(); }
  // Leftovers of an earlier case are taken before each case.
  void SetUp() override {
    plat::harness::Pump();
    for (int code : {76, 82, 64, 69}) Kbd::struck(code);
    Joy::struck(-1, 3);
  }

  static void PushKey(SDL_Scancode code, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
};

TEST_F(HostrelTest, KeyStrokeIsReportedOnceEvenWhenReleasedBeforeTheQuery) {
  PushKey(SDL_SCANCODE_LEFT);
  PushKey(SDL_SCANCODE_LEFT, SDL_KEYDOWN, 1);  // auto-repeat is no new stroke
  PushKey(SDL_SCANCODE_LEFT, SDL_KEYUP);
  EXPECT_EQ(Kbd::struck(76), 0);  // not before the pump
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }  // somebody else empties SDL's queue first: the strokes were counted as reported
  plat::harness::Pump();
  EXPECT_EQ(Kbd::is(76), 0);
  EXPECT_EQ(Kbd::struck(76), 1);
  EXPECT_EQ(Kbd::struck(76), 0);
  EXPECT_EQ(Kbd::struck(82), 0);
  PushKey(SDL_SCANCODE_LCTRL);
  plat::harness::Pump();
  EXPECT_EQ(Kbd::struck(64), 1);
  EXPECT_EQ(Kbd::is(64), 1);
  PushKey(SDL_SCANCODE_LCTRL, SDL_KEYUP);
  plat::harness::Pump();
  EXPECT_EQ(Kbd::is(64), 0);
}

// The held state changes only at a pump, so the queries of one tick agree with each
// other however often they are made, and nothing is pumped by a query.
TEST_F(HostrelTest, KeysHeldAreTheSnapshotOfTheLastPump) {
  PushKey(SDL_SCANCODE_RIGHT);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Kbd::is(82), 0);
  plat::harness::Pump();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Kbd::is(82), 1);
  PushKey(SDL_SCANCODE_KP_6);  // the second key of the same code
  PushKey(SDL_SCANCODE_RIGHT, SDL_KEYUP);
  plat::harness::Pump();
  EXPECT_EQ(Kbd::is(82), 1);
  EXPECT_EQ(Kbd::struck(82), 1);  // two strokes of one code since the last query: once
  EXPECT_EQ(Kbd::struck(82), 0);
  PushKey(SDL_SCANCODE_KP_6, SDL_KEYUP);
  plat::harness::Pump();
  EXPECT_EQ(Kbd::is(82), 0);
}

// A scripted run feeds key states tick by tick, headless, through the message pump of
// its main loop.
TEST_F(HostrelTest, FedKeysAreSeenFromTheNextPumpTickByTick) {
  struct Tick {
    int feedCode;  // 0 none
    bool down;
    int held;
    int struck;
  };
  const Tick script[] = {
      {69, true, 1, 1},   // Enter goes down: held, one stroke
      {0, false, 1, 0},   // still held, no new stroke
      {69, true, 1, 0},   // told down again while held: the keyboard's repeat, no stroke
      {69, false, 0, 0},  // up
      {69, true, 1, 1},   // a second stroke
      {69, false, 0, 0},
  };
  int tick = 0;
  for (const Tick& t : script) {
    if (t.feedCode) hostrel_harness::feed_key(t.feedCode, t.down);
    EXPECT_EQ(Kbd::is(69), tick ? script[tick - 1].held : 0) << "tick " << tick << " before its pump";
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    }
    EXPECT_EQ(Kbd::is(69), t.held) << "tick " << tick;
    EXPECT_EQ(Kbd::struck(69), t.struck) << "tick " << tick;
    ++tick;
  }
  // Down and up between two pumps still makes one stroke.
  hostrel_harness::feed_key(76, true);
  hostrel_harness::feed_key(76, false);
  plat::harness::Pump();
  EXPECT_EQ(Kbd::is(76), 0);
  EXPECT_EQ(Kbd::struck(76), 1);
}

TEST_F(HostrelTest, JoystickButtonStrokeUsesOneBasedInputNumbers) {
  SDL_Event e{};
  e.type = SDL_JOYBUTTONDOWN;
  e.jbutton.button = 2;
  SDL_PushEvent(&e);
  plat::harness::Pump();
  EXPECT_EQ(Joy::struck(-1, 0), 0);  // 0 is no input at all
  EXPECT_EQ(Joy::struck(-1, 3), 1);
  EXPECT_EQ(Joy::struck(-1, 3), 0);
}

TEST_F(HostrelTest, FilesComeFromTheSourceFirstThenFromDiskWithoutRegardToCase) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.File("Data"));
  testing_support::WriteFile(dir.File("Data/Banners"), "abc");
  std::string name = dir.Path() + "\\data\\BANNERS";
  EXPECT_EQ(File::specified(name.c_str()), 1);
  ASSERT_NE(File::open(name.c_str(), 1), 0);
  char buf[8] = {};
  EXPECT_EQ(File::read(buf, 2), 2);
  EXPECT_EQ(File::read(buf + 2, 5), 1);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(File::read(buf, 1), 0);  // the end stays the end
  File::close();
  EXPECT_EQ(File::read(buf, 1), 0);

  File::set_source([](const char* n, std::vector<unsigned char>& data) {
    if (std::strcmp(n, "inside") != 0) return false;
    data = {'x', 'y'};
    return true;
  });
  EXPECT_EQ(File::specified("inside"), 1);
  ASSERT_NE(File::open("inside", 1), 0);
  EXPECT_EQ(File::read(buf, 8), 2);
  EXPECT_EQ(File::specified("missing"), 0);
  EXPECT_EQ(File::open("missing", 1), 0);
  File::set_source(nullptr);
}

TEST_F(HostrelTest, TickTimerPacesTicksOrReportsEveryReadInTestMode) {
  EXPECT_EQ(Eem::read(), 0);  // not started
  Eem::set_rate(4);
  Eem::start();
  EXPECT_EQ(Eem::read(), 1);  // the first tick is due at once
  EXPECT_EQ(Eem::read(), 0);  // the next one 250 ms later
  SDL_Delay(260);
  EXPECT_EQ(Eem::read(), 1);
  Eem::set_every_read(true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Eem::read(), 1);
  Eem::set_every_read(false);
  Eem::stop();
  EXPECT_EQ(Eem::read(), 0);
}

// A machine that falls far behind drops the backlog: it runs a few ticks back to back,
// not every tick it missed.
TEST_F(HostrelTest, TickTimerDropsABacklogBeyondAFewTicks) {
  const int rate = Eem::rate();
  Eem::set_rate(100);  // a tick every 10 ms
  Eem::start();
  EXPECT_EQ(Eem::read(), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // 30 ticks behind
  int backToBack = 0;
  while (Eem::read() && backToBack < 100) ++backToBack;
  EXPECT_GE(backToBack, 1);
  EXPECT_LE(backToBack, 6);
  // After the drop the timer paces again from now.
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  EXPECT_EQ(Eem::read(), 1);
  Eem::stop();
  Eem::set_rate(rate);
}

}  // namespace
