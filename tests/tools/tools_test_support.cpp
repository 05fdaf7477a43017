/*
 * Runs the data tools for the tests and builds the sample data they share. The first call of
 * SampleData runs zsprgen, zsndgen and zlevc, and later calls return the same folder names. The
 * level sprites are drawn before the levels are compiled, because zlevc is given their folder. The
 * output goes below a folder named after the process, so programs that run side by side keep
 * apart. A global object points the engine's variables there before main and removes the folder at
 * exit.
 */
#include "tools_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <memory>

namespace ttest {

namespace {
// The files of a source folder with the extension, sorted so that runs repeat.
std::vector<std::string> SourceFiles(const char* folder, const char* extension) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath(folder)))
    if (entry.path().extension() == extension) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace


namespace {

std::string PrivateFolder() {
  // Worked out once, so a later change of TMPDIR does not move the folder. The constructor of
  // g_environment makes the first call, so the string is destroyed after that object, whose
  // destructor still needs it.
  static const std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                    "/zembra-tools-tests-" + std::to_string(getpid());
  return folder;
}

// The engine library linked beside the tests keeps its files to itself.
struct Environment {
  Environment() {
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    setenv("ZEMBRA_TEMP", PrivateFolder().c_str(), 1);
    setenv("ZEMBRA_REGISTRY", (PrivateFolder() + "/registry").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (PrivateFolder() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (PrivateFolder() + "/data-home").c_str(), 1);
  }
  ~Environment() {
    std::error_code ec;
    // With an error code, a folder that is missing or cannot be removed does not throw out of the
    // destructor.
    std::filesystem::remove_all(PrivateFolder(), ec);
  }
} g_environment;

void MustRun(const std::string& tool, const std::vector<std::string>& args) {
  const testing_support::RunResult r = RunTool(tool, args);
  if (r.exitCode != 0) {
    // The tool's output is reported first, since abort ends the program without running the
    // destructors; the private folder then stays behind.
    ADD_FAILURE() << tool << " failed (" << r.exitCode << "): " << r.output;
    std::abort();  // every test of the program needs the data
  }
}

}  // namespace

std::string SourcePath(const std::string& relative) { return std::string(ZEMBRA_SOURCE_DIR) + "/" + relative; }

std::string ReadSource(const std::string& relative) { return testing_support::ReadFile(SourcePath(relative)); }

testing_support::RunResult RunTool(const std::string& tool, const std::vector<std::string>& args) {
  // The exit code is handed back unjudged, so that tests can also run a tool that is meant to
  // fail.
  return testing_support::RunProgram(testing_support::BinPath(tool), args,
                                     {{"ZEMBRA_TEMP", PrivateFolder()},
                                      {"ZEMBRA_REGISTRY", PrivateFolder() + "/registry"}});
}

bool LoadSprite(Sprite& sprite, const std::string& folder, const std::string& key) {
  const std::string bytes = testing_support::ReadFile(folder + "/" + key + ".spr");
  return sprite.load_bytes(key.c_str(), bytes.data(), bytes.size()) != 0;
}

bool LoadLevel(Level& level, const std::string& folder, const std::string& key) {
  const std::string bytes = testing_support::ReadFile(folder + "/" + key + ".lvl");
  return level.load_bytes(key.c_str(), bytes.data(), bytes.size()) != 0;
}

const Generated& SampleData() {
  static std::unique_ptr<Generated> data;
  if (data) return *data;
  // Set before the tools run. This leaves no half-made data for a later call, because a failing
  // tool ends the program.
  data = std::make_unique<Generated>();
  const std::string root = PrivateFolder() + "/data";
  data->sprites = root + "/sprites";
  data->levelSprites = root + "/level-sprites";
  data->sounds = root + "/sounds";
  data->levels = root + "/levels";
  // Every manifest, as the build draws them; the level sprites go into the levels.
  std::vector<std::string> args = {"-o", data->sprites};
  for (const std::string& m : SourceFiles("data/sprites", ".spm"))
    if (std::filesystem::path(m).stem() != "level") args.push_back(m);
  MustRun("zsprgen", args);
  MustRun("zsprgen", {"-o", data->levelSprites, SourcePath("data/sprites/level.spm")});
  std::vector<std::string> sounds = {"-o", data->sounds};
  for (const std::string& m : SourceFiles("data/sounds", ".snm")) sounds.push_back(m);
  MustRun("zsndgen", sounds);
  // Every level source, as the build compiles them.
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data/levels"))) {
    if (entry.path().extension() != ".lev") continue;
    const std::string level = entry.path().stem().string();
    // The level takes its source's name: cave.lev would become levels/cave.lvl.
    MustRun("zlevc", {"-S", data->levelSprites, "-o", data->levels + "/" + level + ".lvl", entry.path().string()});
  }
  return *data;
}

}  // namespace ttest
