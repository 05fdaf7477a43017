// Private surroundings for the tools tests: their own temporary folder (the log goes
// there), unattended message boxes, and a registry file of their own.
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "test_support.h"

namespace {

struct Environment {
  Environment() {
    setenv("ZEMBRA_TEMP", (dir.Path() + "/temp").c_str(), 1);
    setenv("ZEMBRA_REGISTRY", dir.File("registry").c_str(), 1);
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    plat::TempFolder();  // fixed now, so the log's last line cannot make the folder again
  }
  testing_support::TempDir dir;
};

Environment g_environment;

}  // namespace
