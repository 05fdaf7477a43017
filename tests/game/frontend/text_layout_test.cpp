// Laying a text out in lines: words move whole to the next line, a word wider than a
// line is broken where the line ends, and nothing is read outside the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/text_layout.h"

namespace {

using frontend::Glyph;
using frontend::LayOutText;

// 12 pixels a character, hot spots at the left edge: 23 glyphs fit on a line
// (hot spots 15, 27, ... 279).
const frontend::TextLayoutFont kFont{12, 16, [](int) { return 0; }};

std::vector<Glyph> LayOut(const std::string& text, bool* broken = nullptr) {
  std::vector<int> frames(text.size(), 1);
  return LayOutText(text, frames, kFont, broken);
}

// The index of the first glyph of every line.
std::vector<size_t> LineStarts(const std::vector<Glyph>& glyphs) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < glyphs.size(); ++i)
    if (i == 0 || glyphs[i].dY != glyphs[i - 1].dY) starts.push_back(i);
  return starts;
}

TEST(TextLayout, WordsWrapWholeAtTheLineWidth) {
  const std::string text = "the quick brown fox jumps over the lazy dog and runs far away";
  const auto glyphs = LayOut(text);
  ASSERT_EQ(glyphs.size(), text.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (text[i] != ' ') {
      EXPECT_LE(glyphs[i].dX, 280.0) << i;  // a space may end a line past it
    }
    EXPECT_GE(glyphs[i].dX, 15.0) << i;
  }
  const auto starts = LineStarts(glyphs);
  ASSERT_EQ(starts.size(), 3u);
  for (size_t s : starts) {
    EXPECT_EQ(glyphs[s].dX, 15.0);
    if (s) {
      EXPECT_EQ(text[s - 1], ' ') << s;  // the space ends the line before
    }
  }
  EXPECT_EQ(glyphs[starts[1]].dY, 56.0);
  EXPECT_EQ(glyphs[0].dY, 40.0);
}

TEST(TextLayout, AWordThatPassesTheLineOnlyAfterItsLastCharacterStillMoves) {
  // 23 characters: the pen passes 280 after the last one.
  const std::string text = "aaaaaaaaaaaaaaaaaa bbbb";
  const auto glyphs = LayOut(text);
  EXPECT_EQ(glyphs[19].dX, 15.0);
  EXPECT_EQ(glyphs[19].dY, 56.0);
  EXPECT_EQ(glyphs[22].dX, 51.0);
}

TEST(TextLayout, AWordWiderThanALineIsBrokenWhereTheLineEnds) {
  struct Case {
    std::string text;
    bool brokenAtTextStart;
  } cases[] = {
      {std::string(60, 'w'), true},         // no space anywhere before it
      {"hi " + std::string(60, 'w'), false},  // a space before it, on an earlier line
      {std::string(23, 'w'), true},
  };
  for (const Case& c : cases) {
    bool broken = false;
    const auto glyphs = LayOut(c.text, &broken);
    EXPECT_EQ(broken, c.brokenAtTextStart) << c.text;
    ASSERT_EQ(glyphs.size(), c.text.size());
    for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_LE(glyphs[i].dX, 280.0) << c.text << " " << i;
    EXPECT_LE(LineStarts(glyphs).size(), c.text.size() / 22 + 2) << c.text;
  }
  // Every line of the long word is full but the last.
  const auto glyphs = LayOut(std::string(60, 'w'));
  EXPECT_EQ(LineStarts(glyphs), (std::vector<size_t>{0, 23, 46}));
}

TEST(TextLayout, CharactersTheFontLacksKeepTheirPlaceAndAnEmptyTextHasNoGlyphs) {
  std::vector<int> frames = {3, -1, 4};
  const auto glyphs = LayOutText("a~b", frames, kFont);
  EXPECT_EQ(glyphs[1].nFrame, -1);
  EXPECT_EQ(glyphs[2].dX, 39.0);
  EXPECT_TRUE(LayOutText("", {}, kFont).empty());
}

}  // namespace
