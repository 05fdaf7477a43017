#include <gtest/gtest.h>

#include <filesystem>

#include "platform/msgbox.h"
#include "platform/window.h"
#include "test_support.h"
#include "window_test_env.h"

using namespace win;

namespace {

HWND Create(const std::string& windowClass, const char* title) {
  return CreateWindow(windowClass.c_str(), title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
}

TEST(MessageBoxOwner, ExplicitOwnerThenTheMainWindowThenNone) {
  const std::string windowClass = window_test::RegisterRecordingClass();
  EXPECT_EQ(plat::MessageBoxOwner(nullptr), nullptr);

  HWND game = Create(windowClass, "Game");
  HWND other = Create(windowClass, "Other");  // never shown
  ASSERT_TRUE(game && other);
  EXPECT_EQ(plat::MessageBoxOwner(nullptr), nullptr) << "no window is shown yet";
  ShowWindow(game, SW_SHOWNORMAL);
  ASSERT_EQ(GetActiveWindow(), game);

  struct Case {
    const char* what;
    HWND given;
    HWND owner;
  };
  const HWND unknown = reinterpret_cast<HWND>(0x7ff0);
  for (const Case& c : {Case{"none given: the active window", nullptr, game},
                        Case{"an explicit owner wins", other, other},
                        Case{"an unknown handle: the active window", unknown, game}})
    EXPECT_EQ(plat::MessageBoxOwner(c.given), c.owner) << c.what;

  // Minimised, the game's window is no longer active, but it is still the main window.
  ShowWindow(game, SW_MINIMIZE);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(plat::MessageBoxOwner(nullptr), game);

  DestroyWindow(game);
  EXPECT_EQ(plat::MessageBoxOwner(game), nullptr) << "a destroyed owner is no owner";
  EXPECT_EQ(plat::MessageBoxOwner(nullptr), nullptr);
  DestroyWindow(other);
  window_test::PumpMessages();
  EXPECT_TRUE(UnregisterClass(windowClass.c_str(), GetModuleHandle(nullptr)));
}

// Under a virtual X display a box shown while the game's window exists is transient for
// that window's X11 window; one shown with no window is transient for nothing.
TEST(MessageBoxOwner, BoxIsTransientForTheGameWindowUnderAVirtualDisplay) {
  if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  // GTK keeps what it allocates until the process ends.
  const testing_support::RunResult run = testing_support::RunProgram(
      "/usr/bin/xvfb-run", {"-a", testing_support::BinPath("owned_box_probe")},
      {{"ZEMBRA_MSGBOX", ""}, {"SDL_VIDEODRIVER", "x11"}, {"LSAN_OPTIONS", "detect_leaks=0"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* line : {"alone: box transient for nothing\n", "alone: answer 2\n",
                           "owned: box transient for the game window\n", "owned: answer 2\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
}

}  // namespace
