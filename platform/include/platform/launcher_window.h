// The launcher's window, shown through the dialogs' module.
#pragma once
#include <string>

#include "platform/api.h"

namespace plat PLATFORM_API {

struct LauncherWindow {
  std::string picture;  // background picture file; a missing one leaves the window plain
  std::string startLabel, quitLabel;
  std::string trackLabels[3];
  int position = 2;  // the slider's position at the start
  // Unattended runs: press this (0 Escape, 1 Start, 2 Quit) that long after showing.
  int pressAfterMs = 0;
  int press = 0;
};

enum class LauncherAction { kUnavailable = -1, kEscape = 0, kStart = 1, kQuit = 2 };

// Shows the window until the player presses Start or Quit, presses Escape or closes it;
// `position` gets the slider's last position. kUnavailable when there is no display or
// the dialogs' module cannot show windows.
LauncherAction ShowLauncherWindow(const LauncherWindow& window, int& position);

}  // namespace plat
