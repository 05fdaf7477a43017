#include "exception_support.h"

#include <cstdlib>

#include "korvel_Diag.h"
#include "test_support.h"

namespace exception_support {
namespace {
struct Environment {
  testing_support::TempDir dir;
  Environment() {
    setenv("ZEMBRA_REGISTRY", dir.File("registry").c_str(), 1);
    setenv("ZEMBRA_TEMP", dir.File("temp").c_str(), 1);
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
  }
};
Environment& Env() {
  static Environment env;
  return env;
}
// Set up before any test runs, so the log file lands in the private folder.
const bool g_ready = (Env(), true);
}  // namespace

void UsePrivateEnvironment() { Env(); }

const std::string& PrivateFolder() { return Env().dir.Path(); }

std::string Log() {
  qelLOG('T', "-- flush --");
  return testing_support::ReadFile(qelGetLogName());
}
}  // namespace exception_support
