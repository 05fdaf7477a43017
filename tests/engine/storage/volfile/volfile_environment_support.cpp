// Private surroundings for the volume-file tests.
#include "test_support.h"

namespace {
testing_support::PrivateEnvironment g_environment;
}  // namespace
