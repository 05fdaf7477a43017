// The tests' one frame saver: frames kept for a person to look at go into the test
// program's temporary folder (ZEMBRA_TEMP, which its private environment sets), never into
// the build tree.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/the_game.h"
#include "scenario.h"
#include "vidrane/video.h"

namespace test_frames {

// The path of the frame "NAME.png" in the temporary folder.
inline std::string Path(const std::string& name) {
  const char* folder = std::getenv("ZEMBRA_TEMP");
  const std::filesystem::path dir = folder && *folder ? folder : std::filesystem::temp_directory_path().string();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / (name + ".png")).string();
}

// Draws one frame and saves it.
inline bool Save(scenario::Game& game, const std::string& name) { return game.SaveFrame(Path(name)); }

// Saves the frame shown after the last tick, drawing none (drawing another would show an
// empty display list once the frame before emptied it).
inline bool SaveShown(const std::string& name) { return Video::save_frame(Path(name).c_str()); }

// Runs one more tick and saves its frame alone (what earlier ticks entered without a frame
// drawn is dropped first).
inline bool SaveNextTick(scenario::Game& game, const std::string& name) {
  CTheGame::ClearDisplayList();
  game.Run(1);
  return Save(game, name);
}

}  // namespace test_frames
