#include "exception_support.h"

#include <cstdlib>

#include "korvel_Diag.h"
#include "test_support.h"

namespace exception_support {
namespace {
testing_support::PrivateEnvironment& Env() {
  static testing_support::PrivateEnvironment env;
  return env;
}
// Set up before any test runs, so the log file lands in the private folder.
const bool g_ready = (Env(), true);
}  // namespace

void UsePrivateEnvironment() { Env(); }

const std::string& PrivateFolder() { return Env().Path(); }

std::string Log() {
  qelLOG('T', "-- flush --");
  return testing_support::ReadFile(qelGetLogName());
}
}  // namespace exception_support
