// Private surroundings for the file tests.
#include "test_support.h"

namespace {
testing_support::PrivateEnvironment g_environment;
}  // namespace
