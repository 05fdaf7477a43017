// Shadows: the ground below an object picks the frame, the shown frame eases toward it, and
// an object with one foot over an edge learns it.
#include <vidrane/sprite_writer.h>

#include "base/shadow.h"
#include "shell_test_support.h"

namespace {

using shelltest::BoxSprite;
using shelltest::Map;
using shelltest::ShellTest;

constexpr int kFrames = 8;
constexpr double kBaseHeight = 64.0;  // 8 pixels of ground distance per frame

Sprite* ShadowSprite() {
  vidrane::SpriteWriter writer;
  for (int i = 0; i < kFrames; ++i)
    writer.add_frame(24 - 2 * i, 6, -12 + i, -3, std::vector<std::uint32_t>(static_cast<std::size_t>((24 - 2 * i) * 6), 0x60000000u));
  std::vector<std::uint8_t> bytes;
  std::string error;
  auto* sprite = new Sprite;
  EXPECT_TRUE(writer.bytes(bytes, error)) << error;
  EXPECT_EQ(sprite->load_bytes("shadow", bytes.data(), bytes.size()), 1) << sprite->error();
  return sprite;
}

class ShadowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shadow.Set(ShadowSprite(), kBaseHeight, 1.0);
    object.x = 100.0;
    object.y = 100.0;
  }
  // A shelf whose top row is y, from x to x + width.
  void Shelf(int x, int y, int width) {
    sprites.push_back(BoxSprite(width, 4));
    map.map.write(x, y, *sprites.back(), 0, 0, &shelf, 0);
  }
  // One call as the run pass makes it; the shadow's display entry, or null.
  const DisplayEntry* Draw(int size, Cmanager* shelves = nullptr) {
    CTheGame::ClearDisplayList();
    shadow.Draw(shelves ? shelves : &map.map, phase, object.x, object.y, size, onEdge, &object);
    return CTheGame::nIloscDisplay == 1 ? &CTheGame::tabDisplay[0] : nullptr;
  }
  CShadow shadow;
  CTheGame object, shelf;
  Map map;
  std::vector<std::unique_ptr<Sprite>> sprites;
  int phase = 0;
  int onEdge = 0;
};

TEST_F(ShadowTest, TheGroundBelowSetsTheFrameAndTheShownFrameEasesTowardIt) {
  Shelf(60, 116, 80);  // 16 pixels below: two frames smaller than a shadow on the ground
  const DisplayEntry* entry = Draw(100);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Prior, CShadow::kDisplayPriority);
  EXPECT_EQ(entry->nX, 100);
  EXPECT_EQ(entry->nY, 116);  // on the ground, not under the object's feet
  EXPECT_EQ(phase, 1);        // one step of the speed toward frame 2
  Draw(100);
  EXPECT_EQ(phase, 1);  // within one step of the target: it stays
  EXPECT_EQ(onEdge, 0);

  phase = 0;
  Draw(0);  // no shadow size: the last frame at once
  EXPECT_EQ(phase, kFrames - 1);
  phase = 6;
  Draw(100);  // the target moved down: one step at a time
  EXPECT_EQ(phase, 5);
}

TEST_F(ShadowTest, NoGroundWithinReachOrNoMapMeansNoShadowAndTheOldPhase) {
  Shelf(60, 100 + static_cast<int>(kBaseHeight) + 5, 80);
  phase = 4;
  EXPECT_EQ(Draw(100), nullptr);
  EXPECT_EQ(phase, 4);
  Map empty;
  EXPECT_EQ(Draw(100, &empty.map), nullptr);
  CTheGame::ClearDisplayList();
  shadow.Draw(nullptr, phase, object.x, object.y, 100, onEdge, &object);  // reported, not probed
  EXPECT_EQ(CTheGame::nIloscDisplay, 0);
  EXPECT_EQ(phase, 4);
}

TEST_F(ShadowTest, AFootOverAnEdgeShowsTheSmallestShadowSoonAndEasesFiveTimesFaster) {
  Shelf(95, 108, 40);  // under the centre and the front (right) foot only
  Draw(100);
  EXPECT_EQ(onEdge, 1);
  EXPECT_EQ(phase, 0);  // one frame away: within a step
  Draw(100);
  EXPECT_EQ(phase, 5);  // toward the last frame by five steps
  Draw(100);
  EXPECT_EQ(phase, kFrames - 1);  // within five steps of it: there at once
  object.fFacingLeft = 1;  // ground under both feet: no edge any more
  Shelf(60, 108, 40);
  Draw(100);
  EXPECT_EQ(onEdge, 0);
}

}  // namespace
