// Lays a line-wrapped text out in the bitmap font: each character's glyph gets a
// place relative to the view's top-left corner.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace frontend {

struct Glyph {
  int nFrame;  // the character's frame in the font sprite; -1: not in the font, drawn as nothing
  double dX;   // the glyph's hot spot, relative to the drawing origin
  double dY;
};

struct TextLayoutFont {
  int nWidth;        // the advance from one hot spot to the next, before the next glyph's own offset
  int nLineHeight;   // the step from one line to the next
  // The left bound of a frame (its left edge as an offset from the hot spot); 0 for a
  // frame the font does not have.
  std::function<int(int frame)> leftBound;
};

// The first line starts at (15, 40); a line is full once the pen passes x 280. The
// word that does not fit moves to the next line, the space before it staying at the
// end of the line; a word that has no space before it on its line is broken where
// the line ends. frames holds one frame per character of text.
// bWordAtTextStart is set when a word had to be broken with no space before it
// anywhere in the text.
std::vector<Glyph> LayOutText(const std::string& text, const std::vector<int>& frames, const TextLayoutFont& font,
                              bool* bWordAtTextStart = nullptr);

}  // namespace frontend
