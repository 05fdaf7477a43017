// Private surroundings for the file tests: the engine library that the program
// loads logs into a temporary folder of its own, and boxes are answered unattended.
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
    plat::TempFolder();
  }
  testing_support::TempDir dir;
};

Environment g_environment;

}  // namespace
