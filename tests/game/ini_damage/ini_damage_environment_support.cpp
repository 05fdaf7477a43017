// The damaged ini files' tests get their own registry, temporary folder and headless drivers.
#include "test_support.h"

testing_support::PrivateEnvironment g_environment;
