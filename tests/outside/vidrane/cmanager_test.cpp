// Collision maps: owners written from frames, found at points and under frames.
#include <gtest/gtest.h>

#include <vector>

#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/screen.h"
#include "vidrane/video.h"
#include "vidrane_test_support.h"

namespace {

struct Owner : Buildable {};

// A collision map of 960 x 600 over level view (vx, vy), as the game sets it up.
struct Map {
  std::vector<std::uint32_t> memory;
  Screen screen;
  Cmanager map{"cmanager"};
  explicit Map(int owners = 255) : memory(Screen::mem_required(960, 600, 1024) / 4) {
    EXPECT_EQ(screen.init(memory.data(), 960, 600, 960, 1024), 1);
    EXPECT_EQ(map.init(screen, owners, "cmanager"), 1);
  }
};

std::vector<Buildable*> list(Buildable** p) {
  std::vector<Buildable*> out;
  for (; *p; ++p) out.push_back(*p);
  return out;
}

// An L: hot spot at the top-left; the hole at column 1 of row 0 is transparent.
Sprite& ell() {
  static Sprite s;
  if (!s.phases) {
    vidrane::SpriteWriter w;
    w.add_frame(3, 3, 0, 0, vtest::pattern({"#..", "#..", "###"}, vtest::red));
    w.add_frame(2, 2, -1, -1, vtest::solid(2, 2, vtest::red));  // a 2x2 probe around its hot spot
    vtest::make_sprite(s, w, "ell");
  }
  return s;
}

TEST(Cmanager, ChecksFindTheOwnersWrittenAndNoneElsewhere) {
  Map m;
  const int vx = 1000, vy = 500;
  m.map.origin(-(vx - 320), -(vy - 200));
  Owner a, b;
  ASSERT_EQ(m.map.write(1000, 500, ell(), 0, 0, &a, 0), 1);
  ASSERT_EQ(m.map.write(1002, 502, ell(), 0, 0, &b, 0), 1);  // b's corner covers a's bottom-right cell

  EXPECT_EQ(m.map.check(1000, 500), &a);
  EXPECT_EQ(m.map.check(1001, 500), nullptr);  // transparent pixel
  EXPECT_EQ(m.map.check(1002, 502), &b);       // the later write wins the cell
  EXPECT_EQ(m.map.check(1004, 504), &b);
  EXPECT_EQ(m.map.check(1005, 505), nullptr);
  EXPECT_EQ(m.map.check(0, 0), nullptr);  // outside the map

  // The screen cell holds the owner's number, counted from 1.
  EXPECT_EQ(m.screen.check(1000, 500, 0xff), 1);
  EXPECT_EQ(m.screen.check(1004, 504, 0xff), 2);

  EXPECT_EQ(list(m.map.check(1001, 502, ell(), 1, 0)), (std::vector<Buildable*>{&a}));
  EXPECT_EQ(list(m.map.check(1002, 502, ell(), 1, 0)), (std::vector<Buildable*>{&a, &b}));
  EXPECT_EQ(list(m.map.check(1005, 505, ell(), 1, 0)), (std::vector<Buildable*>{&b}));
  EXPECT_TRUE(list(m.map.check(1002, 501, ell(), 1, 0)).empty());  // only the transparent hole of a
  EXPECT_TRUE(list(m.map.check(5000, 5000, ell(), 1, 0)).empty());

  m.map.reset();
  EXPECT_EQ(m.map.check(1000, 500), nullptr);
  EXPECT_TRUE(list(m.map.check(1002, 502, ell(), 1, 0)).empty());
  EXPECT_EQ(m.map.owners(), 0);
}

TEST(Cmanager, WritesAtTheMapsEdgesAreClipped) {
  Map m;
  Owner a;
  m.map.origin(0, 0);
  m.map.write(0, 0, ell(), 1, 0, &a, 0);  // only the cell (0, 0) of the probe's four is on the map
  m.map.write(960, 600, ell(), 1, 0, &a, 0);
  EXPECT_EQ(m.map.check(0, 0), &a);
  EXPECT_EQ(m.map.check(959, 599), &a);
  EXPECT_EQ(m.map.check(958, 599), nullptr);
  EXPECT_EQ(list(m.map.check(0, 0, ell(), 1, 0)), (std::vector<Buildable*>{&a}));
  EXPECT_EQ(list(m.map.check(961, 601, ell(), 1, 0)), (std::vector<Buildable*>{}));
}

TEST(Cmanager, HoldsAtMostItsOwnersUntilTheNextReset) {
  Map m(255);
  std::vector<Owner> owners(256);
  for (int i = 0; i < 255; ++i) ASSERT_EQ(m.map.write(i % 900, 10 + i, ell(), 1, 0, &owners[i], 0), 1) << i;
  EXPECT_EQ(m.map.write(0, 0, ell(), 1, 0, &owners[0], 0), 1);  // a known owner writes on
  {
    vtest::CheckRecorder checks;
    EXPECT_EQ(m.map.write(500, 500, ell(), 1, 0, &owners[255], 0), 0);
    EXPECT_EQ(vtest::CheckRecorder::expressions.size(), 1u);
  }
  EXPECT_EQ(m.map.check(500, 500), nullptr);
  EXPECT_EQ(m.map.check(254, 264), &owners[254]);
  m.map.reset();
  EXPECT_EQ(m.map.write(500, 500, ell(), 1, 0, &owners[255], 0), 1);
  EXPECT_EQ(m.map.check(500, 500), &owners[255]);

  Map small(2);
  Owner a, b, c;
  EXPECT_EQ(small.map.write(0, 0, ell(), 1, 0, &a, 0), 1);
  EXPECT_EQ(small.map.write(5, 5, ell(), 1, 0, &b, 0), 1);
  vtest::CheckRecorder checks;
  EXPECT_EQ(small.map.write(9, 9, ell(), 1, 0, &c, 0), 0);
}

TEST(Cmanager, AMapThatIsNotSetUpAnswersNothing) {
  Cmanager map;
  Owner a;
  EXPECT_STREQ(map.name(), "cmanager");
  EXPECT_EQ(map.write(0, 0, ell(), 0, 0, &a, 0), 0);
  EXPECT_EQ(map.check(0, 0), nullptr);
  EXPECT_TRUE(list(map.check(0, 0, ell(), 0, 0)).empty());
  map.reset();
  map.origin(1, 1);
}

TEST(Cmanager, UpsideDownRowsDoNotChangeWhatIsFound) {
  Video::upside_down = 1;
  Map m;
  Owner a;
  m.map.write(10, 20, ell(), 0, 0, &a, 0);
  const Buildable* at_top = m.map.check(10, 20);
  const Buildable* at_hole = m.map.check(11, 20);
  const std::uint32_t raw = m.memory[std::size_t(600 - 1 - 20) * 960 + 10];
  Video::upside_down = 0;
  EXPECT_EQ(at_top, &a);
  EXPECT_EQ(at_hole, nullptr);
  EXPECT_EQ(raw, 1u);
}

}  // namespace
