// launch: lets the player pick the game's checked, normal or fast program on a
// three-position slider and starts it in the installation folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "launcher_logic.h"
#include "platform/launcher_window.h"
#include "platform/msgbox.h"
#include "platform/process.h"

namespace {

// $ZEMBRA_LAUNCH_PRESS ("start", "quit" or "escape") presses that button by itself
// shortly after the window shows, for runs without a person.
void UnattendedPress(plat::LauncherWindow& window) {
  const char* press = std::getenv("ZEMBRA_LAUNCH_PRESS");
  if (!press || !*press) return;
  window.pressAfterMs = 300;
  window.press = std::strcmp(press, "start") == 0 ? 1 : std::strcmp(press, "quit") == 0 ? 2 : 0;
}

}  // namespace

int main() {
  launcher::Launcher app;
  if (!app.ReadSettings("launch.ini")) {
    win::MessageBox(nullptr, "Could not open launch.ini!", "Error", win::MB_OK | win::MB_ICONERROR);
    return 1;
  }
  if (!plat::HasDisplay()) {
    std::fputs("launch: the launcher is a window and needs a display; none is set (DISPLAY, WAYLAND_DISPLAY)\n",
               stderr);
    return 2;
  }
  const launcher::LaunchIni& ini = app.Settings();
  plat::LauncherWindow window;
  window.picture = plat::ProgramFolder() + "launch.bmp";
  window.startLabel = ini.startLabel.value_or("");
  window.quitLabel = ini.quitLabel.value_or("");
  for (int i = 0; i < launcher::kPositions; ++i) window.trackLabels[i] = ini.trackLabel[i].value_or("");
  window.position = app.StartPosition();
  UnattendedPress(window);

  int position = window.position;
  switch (plat::ShowLauncherWindow(window, position)) {
    case plat::LauncherAction::kUnavailable:
      std::fputs("launch: the launcher's window cannot be shown on this display\n", stderr);
      return 2;
    case plat::LauncherAction::kStart: {
      std::string error;
      if (app.Start(position, error) == launcher::StartResult::kFailed) {
        std::fprintf(stderr, "launch: %s\n", error.c_str());
        win::MessageBox(nullptr, "Could not create process!", "Error", win::MB_OK);
      }
      return 0;
    }
    case plat::LauncherAction::kQuit:
      app.Quit(position);
      return 0;
    case plat::LauncherAction::kEscape:
      return 0;
  }
  return 0;
}
