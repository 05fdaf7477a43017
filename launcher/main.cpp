// launch: lets the player pick the game's checked, normal or fast program on a
// three-position slider and starts it in the installation folder.
#include <cstdio>

#include "launcher_logic.h"
#include "platform/msgbox.h"
#include "platform/process.h"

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
  std::fputs("launch: this build has no launcher window\n", stderr);
  return 2;
}
