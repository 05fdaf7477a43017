// The campaign's tests get their own registry, temporary folder and headless drivers.
#include "test_support.h"

testing_support::PrivateEnvironment g_environment;

#include "campaign_test_support.h"
#include "menu_test_support.h"

std::string campaign_test::KeptFile(const std::string& name) { return g_environment.File(name); }
std::string menu_test::KeptFile(const std::string& name) { return g_environment.File(name); }
