// Private surroundings for the volume-file tests: their own temporary folder (the
// log goes there), unattended message boxes, a registry file of their own, and
// headless windows for the demonstration program.
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "test_support.h"

namespace {

struct Environment {
  Environment() {
    setenv("ZEMBRA_TEMP", (dir.Path() + "/temp").c_str(), 1);
    setenv("ZEMBRA_REGISTRY", dir.File("registry").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::TempFolder();  // fixed now, so the log's last line cannot make the folder again
  }
  testing_support::TempDir dir;
};

Environment g_environment;

}  // namespace
