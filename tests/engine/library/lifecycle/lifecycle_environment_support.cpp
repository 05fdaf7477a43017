// Private surroundings for the life-cycle tests, with a volume search path that finds
// nothing outside their own folder.
#include <cstdlib>

#include "test_support.h"

namespace {

struct Environment {
  Environment() { setenv("Volume\\Path", env.File("*.vol").c_str(), 1); }
  testing_support::PrivateEnvironment env;
};

Environment g_environment;

}  // namespace
