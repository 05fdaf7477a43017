// The private folder, registry and unattended answers of the release tests, set
// before the first test runs, and the same settings for the programs they start.
#pragma once
#include <cstdlib>
#include <map>
#include <string>

#include "test_support.h"

namespace release_env {

inline testing_support::TempDir& Folder() {
  static testing_support::TempDir dir;
  return dir;
}

inline const bool kEnvironment = [] {
  setenv("ZEMBRA_TEMP", Folder().Path().c_str(), 1);
  setenv("ZEMBRA_REGISTRY", Folder().File("registry").c_str(), 1);
  setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
  return true;
}();

// A started program logs into its own folder: its log is dir/<program>.log.
inline std::map<std::string, std::string> ProgramEnv(const testing_support::TempDir& dir) {
  return {{"ZEMBRA_TEMP", dir.Path()}, {"ZEMBRA_REGISTRY", dir.File("registry")}, {"ZEMBRA_MSGBOX", "ignore,ok"}};
}

}  // namespace release_env
