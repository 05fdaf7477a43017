#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "hostrel/hostrel.h"
#include "test_support.h"

namespace {

class HostrelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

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
  Kbd::struck(76);  // starts watching
  PushKey(SDL_SCANCODE_LEFT);
  PushKey(SDL_SCANCODE_LEFT, SDL_KEYDOWN, 1);  // auto-repeat is no new stroke
  PushKey(SDL_SCANCODE_LEFT, SDL_KEYUP);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }  // somebody else empties SDL's queue first
  EXPECT_EQ(Kbd::struck(76), 1);
  EXPECT_EQ(Kbd::struck(76), 0);
  EXPECT_EQ(Kbd::struck(82), 0);
  PushKey(SDL_SCANCODE_LCTRL);
  EXPECT_EQ(Kbd::struck(64), 1);
}

TEST_F(HostrelTest, JoystickButtonStrokeUsesOneBasedInputNumbers) {
  Joy::struck(-1, 3);
  SDL_Event e{};
  e.type = SDL_JOYBUTTONDOWN;
  e.jbutton.button = 2;
  SDL_PushEvent(&e);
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

}  // namespace
