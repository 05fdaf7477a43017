// Drawing frames on a screen: hot spot, origin, transparency and clipping.
#include <gtest/gtest.h>

#include <vector>

#include "vidrane/screen.h"
#include "vidrane/video.h"
#include "vidrane_test_support.h"

namespace {

constexpr std::uint32_t paper = 0xff101010u;
constexpr std::uint32_t guard = 0xdeadbeefu;

// A small screen whose rows are wider than it is (pitch 12 for width 8), so that drawing
// past the right edge would show in the spare columns.
struct SmallScreen {
  static constexpr int width = 8, height = 6, pitch = 12;
  std::vector<std::uint32_t> memory;
  Screen screen;
  SmallScreen() : memory(Screen::mem_required(pitch, height, height) / 4) {
    EXPECT_EQ(screen.init(memory.data(), width, height, pitch, height), 1);
    screen.fill(paper);
    for (int r = 0; r < height; ++r)
      for (int c = width; c < pitch; ++c) memory[std::size_t(r) * pitch + c] = guard;
  }
  std::uint32_t at(int c, int r) const { return memory[std::size_t(r) * pitch + c]; }
};

TEST(ScreenDraw, TheHotSpotLandsAtThePointAndTransparentPixelsAreLeftOut) {
  vidrane::SpriteWriter w;
  w.add_frame(3, 2, -1, -2, vtest::pattern({"#.#", "###"}, vtest::red));
  Sprite s;
  vtest::make_sprite(s, w);
  SmallScreen sc;
  sc.screen.origin(-10, -20);  // level (10, 20) is the top-left cell
  sc.screen.draw(13, 24, s, 0, 0, 0);
  // Hot spot at cell (3, 4): the frame covers columns 2..4, rows 2..3.
  EXPECT_EQ(sc.at(2, 2), vtest::red);
  EXPECT_EQ(sc.at(3, 2), paper);  // transparent
  EXPECT_EQ(sc.at(4, 2), vtest::red);
  EXPECT_EQ(sc.at(3, 3), vtest::red);
  EXPECT_EQ(sc.at(5, 3), paper);
  EXPECT_EQ(sc.at(2, 1), paper);
  EXPECT_EQ(sc.screen.check(12, 22, 0xffffffff), static_cast<int>(vtest::red));

  // Frames the sprite does not have draw nothing.
  sc.screen.draw(10, 20, s, 1, 0, 0);
  sc.screen.draw(10, 20, s, -1, 0, 0);
  EXPECT_EQ(sc.at(0, 0), paper);
}

TEST(ScreenDraw, FramesAreClippedAtEveryEdge) {
  vidrane::SpriteWriter w;
  w.add_frame(4, 3, 0, 0, vtest::solid(4, 3, vtest::blue));
  Sprite s;
  vtest::make_sprite(s, w);
  const struct {
    int x, y;
  } places[] = {{-2, 1}, {6, 1}, {2, -2}, {2, 5}, {-3, -2}, {7, 5}, {-4, 0}, {8, 0}, {0, -3}, {0, 6},
                {-100000, 3}, {2147483000, 2147483000}, {-2147483600, 0}};
  for (const auto& p : places) {
    SmallScreen sc;
    sc.screen.draw(p.x, p.y, s, 0, 0, 0);
    for (int r = 0; r < SmallScreen::height; ++r) {
      for (int c = 0; c < SmallScreen::pitch; ++c) {
        const bool on_screen = c < SmallScreen::width;
        const bool covered = on_screen && c >= p.x && c < static_cast<long long>(p.x) + 4 && r >= p.y &&
                             r < static_cast<long long>(p.y) + 3;
        const std::uint32_t want = !on_screen ? guard : covered ? vtest::blue : paper;
        EXPECT_EQ(sc.at(c, r), want) << "at (" << p.x << ", " << p.y << ") cell " << c << "," << r;
      }
    }
  }
}

TEST(ScreenSetup, RefusesMemoryAndSizesThatDoNotFit) {
  EXPECT_EQ(Screen::mem_required(960, 600, 1024), 960u * 600 * 4 + 1024 * 4);
  EXPECT_EQ(Screen::mem_required(960, 600, 599), 0u);  // fewer rows in the table than on the screen
  std::vector<std::uint32_t> memory(Screen::mem_required(16, 8, 8));
  Screen s;
  EXPECT_EQ(s.init(nullptr, 8, 8, 16, 8), 0);
  EXPECT_EQ(s.init(memory.data(), 17, 8, 16, 8), 0);  // wider than its pitch
  EXPECT_EQ(s.init(memory.data(), 8, 9, 16, 8), 0);
  EXPECT_EQ(s.init(reinterpret_cast<char*>(memory.data()) + 1, 8, 8, 16, 8), 0);
  EXPECT_FALSE(s.ready());
  EXPECT_EQ(s.check(0, 0, 0xff), 0);  // a screen that is not set up answers nothing
  EXPECT_EQ(s.init(memory.data(), 8, 8, 16, 8), 1);
}

TEST(ScreenRows, RowsRunFromTheBottomWhenTheVideoSaysSo) {
  vidrane::SpriteWriter w;
  w.add_frame(1, 1, 0, 0, vtest::solid(1, 1, vtest::red));
  Sprite s;
  vtest::make_sprite(s, w);
  Video::upside_down = 1;
  SmallScreen sc;
  sc.screen.stamp(2, 0, s, 0, 7);
  int x = 2, y = 0;
  const bool inside = sc.screen.convert_accelerator(x, y);
  const int found = sc.screen.check(2, 0, 0xff);
  Video::upside_down = 0;
  EXPECT_EQ(sc.at(2, SmallScreen::height - 1), 7u);
  EXPECT_TRUE(inside);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, SmallScreen::height - 1);
  EXPECT_EQ(found, 7);
}

TEST(Video, HandsOutOneScreenOfTheViewSize) {
  Screen* a = Video::get_screen();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, Video::get_screen());
  EXPECT_EQ(a->width(), Video::width);
  EXPECT_EQ(a->height(), Video::height);
  Video::set_low_detail_level(1);
  EXPECT_EQ(Video::low_detail_level(), 1);
  Video::set_low_detail_level(0);
}

}  // namespace
