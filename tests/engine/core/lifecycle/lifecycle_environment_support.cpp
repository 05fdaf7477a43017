// Private surroundings for the life-cycle tests: their own temporary folder (the
// log goes there), registry and configuration folder, unattended message boxes,
// and a volume search path that finds nothing outside that folder.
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
    setenv("Volume\\Path", dir.File("*.vol").c_str(), 1);
    plat::TempFolder();  // fixed now, so the log's last line cannot make the folder again
  }
  testing_support::TempDir dir;
};

Environment g_environment;

}  // namespace
