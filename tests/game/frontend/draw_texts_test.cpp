// The bitmap-font texts over the sample data's font: the letter table, the message's
// life over ticks, and a drawn frame saved as a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../test_frames.h"
#include "frontend_test_support.h"
#include "platform/png.h"
#include "test_support.h"
#include "texts/banners.h"
#include "texts/draw_texts.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

namespace {

constexpr std::uint32_t kBackground = 0xFF203040;

// A 320 by 200 screen of our own.
class ViewScreen {
 public:
  ViewScreen() : m_memory(Screen::mem_required(320, 200, 200) / 4 + 1) {
    screen.init(m_memory.data(), 320, 200, 320, 200);
    screen.fill(kBackground);
  }
  int Painted() const {
    int n = 0;
    for (int r = 0; r < 200; ++r)
      for (int c = 0; c < 320; ++c) n += screen.row(r)[c] != kBackground;
    return n;
  }
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> pixels;
    for (int r = 0; r < 200; ++r) pixels.insert(pixels.end(), screen.row(r), screen.row(r) + 320);
    return pixels;
  }
  Screen screen;

 private:
  std::vector<std::uint32_t> m_memory;
};

TEST(DrawTexts, TheFontComesFromTheSampleData) {
  CDrawTexts texts;
  EXPECT_EQ(texts.Width(), 12);
  EXPECT_EQ(texts.Letters().back(), '#');
  EXPECT_EQ(texts.FrameOf('A'), 0);
  EXPECT_EQ(texts.FrameOf('a'), 26);
  EXPECT_EQ(texts.FrameOf(' '), 62);
  EXPECT_EQ(texts.FrameOf('~'), -1);
}

TEST(DrawTexts, AMessageShowsForItsDurationFromTheNextTick) {
  CDrawTexts texts;
  int entered = 0;
  texts.SetRunListEntry([&](CDrawTexts*) { ++entered; });
  texts.SetText(1, "Hello", 3, nullptr, 0);
  EXPECT_FALSE(texts.IsVisible());
  std::vector<bool> shown;
  for (int tick = 0; tick < 5; ++tick) shown.push_back((texts.Run(), texts.IsVisible()));
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
  texts.SetText(1, "again", 1, nullptr, 0);
  EXPECT_EQ(entered, 1);  // in the run list once until a reset
  texts.Reset();
  texts.SetText(2, "mode two", 50, nullptr, 0);
  EXPECT_EQ(entered, 2);
  texts.Run();
  EXPECT_FALSE(texts.IsVisible());  // mode 2 has no duration
  EXPECT_EQ(texts.Mode(), 0);
}

TEST(DrawTexts, APictureIsDrawnAtTheViewCentreAndACharacterOutsideTheFontDrawsNothing) {
  CDrawTexts texts;
  Sprite picture;
  ASSERT_TRUE(picture.load("sprKezoFonts"));
  texts.SetText(1, "", 2, &picture, 0);  // an empty text with a picture
  texts.Run();
  ViewScreen view;
  texts.Draw(view.screen, 0, 0);
  // Frame 0 ('A') has its hot spot at its top-left corner: it lies right and below the centre.
  const int painted = view.Painted();
  EXPECT_GT(painted, 0);
  int inBox = 0;
  for (int r = 100; r < 116; ++r)
    for (int c = 160; c < 172; ++c) inBox += view.screen.row(r)[c] != kBackground;
  EXPECT_EQ(inBox, painted);

  // "A~B" draws exactly what "A B" draws: the missing character leaves a gap.
  ViewScreen withMissing, withSpace;
  texts.SetText(1, "A~B", 5, nullptr, 0);  // reported as a character the font lacks
  texts.Run();
  texts.Draw(withMissing.screen, 0, 0);
  texts.SetText(1, "A B", 5, nullptr, 0);
  texts.Run();
  texts.Draw(withSpace.screen, 0, 0);
  EXPECT_EQ(withMissing.Pixels(), withSpace.Pixels());
  EXPECT_GT(withMissing.Painted(), 0);
}

TEST(DrawTexts, AFrameWithABannerAndAFontTextIsSavedAsAPicture) {
  CBanners banners;
  banners.Load();
  std::string banner;
  ASSERT_TRUE(banners.Find("LevelDone", banner));
  CDrawTexts texts;
  ViewScreen view;
  texts.SetText(1, banner, 10, nullptr, 0);
  texts.Run();
  texts.Draw(view.screen, 0, 0);
  const int bannerPixels = view.Painted();
  texts.SetText(1, "Coins: 42  Hearts: 3  Secrets found: 1 of 4", 10, nullptr, 0);
  texts.Run();
  texts.Draw(view.screen, 0, 90);  // with the screen's origin at 0, 0: 90 pixels lower
  EXPECT_GT(bannerPixels, 0);
  EXPECT_GT(view.Painted(), bannerPixels);
  for (const frontend::Glyph& g : texts.Glyphs()) EXPECT_LE(g.dX, 280.0);

  const std::string path = test_frames::Path("texts_frame");
  ASSERT_TRUE(plat::SavePng(path, view.Pixels().data(), 320, 200));
  std::vector<std::uint32_t> back;
  int width = 0, height = 0;
  ASSERT_TRUE(plat::LoadPng(path, back, width, height));
  EXPECT_EQ(width, 320);
  EXPECT_EQ(back, view.Pixels());
}

}  // namespace
