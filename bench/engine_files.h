// Where a benchmark's engine keeps its files: a folder of its own in the build tree
// ("bench-temp/NAME" beside bin/), so that runs touch neither the user's settings nor
// each other's, and an unanswered message box never holds a run.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchflags {

// The folder made, with the settings pointed into it. fallback: the folder used when
// the program's own folder cannot be found.
inline std::string KeepEngineFilesInBuildTree(const char* name, const std::string& fallback = ".") {
  std::error_code ec;
  std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec || bin.empty()) bin = fallback;
  const std::string engine = (bin / ".." / "bench-temp" / name).lexically_normal().string();
  std::filesystem::create_directories(engine, ec);
  setenv("ZEMBRA_TEMP", engine.c_str(), 1);
  setenv("ZEMBRA_REGISTRY", (engine + "/registry").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (engine + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (engine + "/data").c_str(), 1);
  setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
  return engine;
}

}  // namespace benchflags
