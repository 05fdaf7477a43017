// Sprite manifests: one line per sprite the game loads by name, with its frame count,
// frame size, hot spot, a shape and a colour from which placeholder frames are drawn.
//
//   # key          frames size   hot     shape   colour  options
//   sprBiegR       8      24x34  12,34   figure  3070e0  motion=walk facing=right
//
// The hot spot is the pixel of the frame that lies on the object's position.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tool_text.h"

namespace ztools {

struct SpriteSpec {
  int line = 0;
  std::string key;
  int frames = 1;
  int width = 1, height = 1;
  int hotX = 0, hotY = 0;
  std::string shape;
  std::uint32_t colour = 0xffffffffu;
  Options options;
};

// Reads every line; false with "file:line: reason" at the first bad one. Keys must be
// unique (without regard to case, as the game matches file names).
bool ParseSpriteManifest(const std::string& text, const std::string& file, std::vector<SpriteSpec>& out,
                         std::string& error);

// The characters of a "LettersCode" text in frame order: '#' takes the next byte as it
// is, two '#' in a row end the text, and a '#' first ends it at once.
std::string DecodeLettersCode(const std::string& bytes);

}  // namespace ztools
