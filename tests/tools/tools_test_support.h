// Shared helpers of the data-tool tests: the source folder, running the tools, and the
// sample data generated once per test program into a private folder.
#pragma once
#include <string>
#include <vector>

#include "test_support.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace ttest {

std::string SourcePath(const std::string& relative);  // below the source tree
std::string ReadSource(const std::string& relative);

// Runs a tool from the build's bin folder with the engine's files kept private.
testing_support::RunResult RunTool(const std::string& tool, const std::vector<std::string>& args);

// The sample data made by the tools from data/ (sprites, level sprites, sounds,
// levels), once per program; the folder names.
struct Generated {
  std::string sprites;       // sprites loaded by name
  std::string levelSprites;  // sprites embedded in levels
  std::string sounds;
  std::string levels;
};
const Generated& SampleData();

// Loads FOLDER/KEY.spr or FOLDER/KEY.lvl by its key (the libraries limit a name's length,
// so the folder must not count).
bool LoadSprite(Sprite& sprite, const std::string& folder, const std::string& key);
bool LoadLevel(Level& level, const std::string& folder, const std::string& key);

}  // namespace ttest
