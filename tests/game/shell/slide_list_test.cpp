// The slide lists of "Intro.ini" and "Outro.ini".
#include <string>

#include "korvel_Ini.h"
#include "shell/slide_show.h"
#include "shell_test_support.h"

namespace {

using shelltest::LogContains;
using shelltest::ShellTest;

using SlideListTest = ShellTest;

// Parses the text from memory under the name "Intro.ini", which also begins the log lines, and
// returns the number of slides taken. The show is filled in place, so a test can read several
// lists into the same one.
int Read(const std::string& text, SlideShow& show) {
  qelCIni ini('.', '=', '[', ']');
  EXPECT_TRUE(ini.OpenFromMemory("Intro.ini", text.data(), static_cast<DWORD>(text.size())));
  return ReadSlideList(ini, "Intro.ini", show);
}

// For example 9 = 1 * 5 + 4 gives "14", and 25 = 1 * 25 gives "100".
TEST_F(SlideListTest, KeysCountInBaseFive) {
  const struct {
    int i;
    const char* key;
  } cases[] = {{0, "0"}, {4, "4"}, {5, "10"}, {9, "14"}, {24, "44"}, {25, "100"}};
  for (const auto& c : cases) EXPECT_EQ(SlideKey(c.i), c.key) << c.i;
}

// Index 5 has the key "10". The line "5=" is never asked for, because 5 is no digit in base five.
TEST_F(SlideListTest, TheSixthSlideIsFoundUnderTenAndTheDelayIsRead) {
  SlideShow show;
  const int count = Read(
      "[Screen]\nAmount=6\nDelay=10\n[ScreenNames]\n0=a\n1=b\n2=c\n3=d\n4=e\n10=sixth\n5=not-a-slide\n", show);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(show.delay, 10);
  EXPECT_STREQ(show.names[4], "e");
  EXPECT_STREQ(show.names[5], "sixth");
}

// Amount is held to 0..10, so 14 gives 10 slides and -3 gives none. The last slide taken has index
// 9 and is read from key "14". A huge Delay is held to 10000.
TEST_F(SlideListTest, MoreThanTenSlidesAndOverlongNamesAreCutAndReported) {
  SlideShow show;
  std::string text = "[Screen]\nAmount=14\n[ScreenNames]\n";
  text += "0=" + std::string(150, 'x') + "\n";
  for (int i = 1; i < 14; ++i) text += SlideKey(i) + "=slide" + std::to_string(i) + "\n";
  EXPECT_EQ(Read(text, show), SlideShow::kMaxSlides);
  EXPECT_TRUE(LogContains("Intro.ini: [Screen] Amount = 14 is outside 0..10; 10 is taken"));
  EXPECT_EQ(std::string(show.names[0]), std::string(SlideShow::kMaxName, 'x'));
  EXPECT_STREQ(show.names[9], "slide9");
  EXPECT_EQ(Read("[Screen]\nAmount=-3\nDelay=2147483647\n", show), 0);
  EXPECT_EQ(show.delay, 10000);
  EXPECT_EQ(Read("", show), 0);  // no list: the show ends at once
}

}  // namespace
