#include "texts/text_layout.h"

namespace frontend {

namespace {
constexpr double kLeft = 15.0;
constexpr double kTop = 40.0;
constexpr double kLineEnd = 280.0;
}  // namespace

std::vector<Glyph> LayOutText(const std::string& text, const std::vector<int>& frames, const TextLayoutFont& font,
                              bool* bWordAtTextStart) {
  const int length = static_cast<int>(text.size());
  std::vector<Glyph> glyphs(text.size());
  for (int i = 0; i < length; ++i) glyphs[i].nFrame = i < static_cast<int>(frames.size()) ? frames[i] : -1;
  if (bWordAtTextStart) *bWordAtTextStart = false;

  double x = kLeft;
  double y = kTop;
  double a = 0.0;  // the next glyph's distance from its left edge to its hot spot
  int lineStart = 0;
  int i = 0;
  while (i < length) {
    glyphs[i].dX = x;
    glyphs[i].dY = y;
    if (i != length - 1) a = -font.leftBound(glyphs[i + 1].nFrame);
    x += font.nWidth + a;
    ++i;
    if (x <= kLineEnd) continue;
    // The line is full: back to the space before the word that did not fit, but
    // never before the line's first glyph.
    int j = i == length ? i - 1 : i;
    while (j > lineStart && text[j] != ' ') --j;
    if (text[j] == ' ') {
      if (j == i) glyphs[j].dX = x, glyphs[j].dY = y;  // the space that ends the line
      i = j + 1;
    } else if (lineStart == 0 && bWordAtTextStart) {
      *bWordAtTextStart = true;  // broken where the line ends: i stays
    }
    if (i >= length) break;
    lineStart = i;
    x = kLeft;
    y += font.nLineHeight;
  }
  return glyphs;
}

}  // namespace frontend
