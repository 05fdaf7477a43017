// Private surroundings for the tools tests.
#include "test_support.h"

namespace {
testing_support::PrivateEnvironment g_environment;
}  // namespace
