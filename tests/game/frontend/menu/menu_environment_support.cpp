// The menu's tests get their own registry, temporary folder and headless drivers; the game
// itself starts through the scenario harness.
#include "test_support.h"

testing_support::PrivateEnvironment g_environment;
