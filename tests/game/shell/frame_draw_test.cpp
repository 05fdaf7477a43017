// The planes of a level around the display list, and the music chosen by a level's name.
#include <vidrane/level.h>
#include <vidrane/level_writer.h>
#include <vidrane/sprite_writer.h>

#include "base/globals.h"
#include "shell/frame_draw.h"
#include "shell/music_choice.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

constexpr std::uint32_t PlaneColour(int k) { return 0xff000000u | static_cast<std::uint32_t>(k * 0x1d); }
constexpr std::uint32_t kListColour = 0xffffffffu;

std::unique_ptr<Sprite> Box(int width, int height, std::uint32_t colour) {
  return shelltest::BoxSprite(width, height, 0, 0, colour);
}

class FrameDrawTest : public ShellTest {
 protected:
  // Plane k (1 to 9) holds one 20 x 10 box at (10 k, 0) in its own colour, so each plane
  // covers the right half of the one before; the objects' plane is 3; plane 5's box is hidden.
  void SetUp() override {
    ShellTest::SetUp();
    vidrane::LevelWriter writer;
    writer.set_object_layer(3);
    const int type = writer.add_type("Deco");
    for (int k = 1; k <= 9; ++k) {
      vidrane::SpriteWriter box;
      box.add_frame(20, 10, 0, 0, std::vector<std::uint32_t>(200, PlaneColour(k)));
      writer.add_sprite("plane" + std::to_string(k), box);
      Lobject record{};
      record.x = 10 * k;
      record.sprite = static_cast<std::uint16_t>(k);
      record.type = Lobject::type_word(type);
      if (k == 5) record.view = Lobject::view_hidden;
      writer.add_object(k - 1, record);
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(writer.bytes(bytes, error)) << error;
    ASSERT_EQ(level.load_bytes("planes", bytes.data(), bytes.size()), 1) << level.error();
    memory.resize(Screen::mem_required(320, 200, 200) / 4 + 1);
    ASSERT_EQ(screen.init(memory.data(), 320, 200, 320, 200), 1);
    g_dViewX = g_dViewY = 0.0;
  }
  std::uint32_t At(int x, int y) const { return screen.row(y)[x]; }
  Level level;
  std::vector<std::uint32_t> memory;
  Screen screen;
};

TEST_F(FrameDrawTest, ObjectsComeBetweenThePlanesBehindAndInFrontOfTheirLayer) {
  const auto list = Box(200, 5, kListColour);  // the upper half of every plane's box
  CTheGame::WpiszSieDoDisplay(10, 0, 0, list.get(), 0, 0);
  DrawLevelPlanes(screen, level, false);
  EXPECT_EQ(CTheGame::nIloscDisplay, 1);  // the list stands for the frames until the next tick
  CTheGame::ClearDisplayList();           // its sprite goes with this test
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const int x = 10 * k + 5;  // where plane k lies over plane k - 1
    if (k <= 3)
      EXPECT_EQ(At(x, 2), kListColour);  // behind the objects, and the objects' own plane
    else if (k == 5)
      EXPECT_EQ(At(x, 2), PlaneColour(4));  // hidden: plane 4 shows through
    else
      EXPECT_EQ(At(x, 2), PlaneColour(k));
    EXPECT_EQ(At(x, 7), PlaneColour(k == 5 ? 4 : k));
  }
}

TEST(MusicChoice, TheLevelNameChoosesTheTunes) {
  struct Case {
    const char* name;
    const char* boss;
    const char* level;
  } cases[] = {
      {"LA01", "SndBossLas", "SndLas"},
      {"PL01", "SndJaskinie", "SndPlaza"},
      {"PL01FO", "SndJaskinie", "SndPlaza"},  // letters 6 and 7 are "O" and nothing
      {"PL01BFO", "SndBossPlaza", "SndJaskinie"},
      {"RU02", "SndBossRuiny", "SndRuiny"},
      {"PO01", nullptr, "SndPodziemia"},
      {"WI03", "SndBossWioska", "SndWioska"},
      {"TR01", "SndBossSmok", "SndPodziemia"},
      {"MAPWIOSKA", nullptr, "SndMapWioska"},
      {"MAPLAS", nullptr, "SndMapLas"},
      {"MAPPLAZA", nullptr, "SndMapPlaza"},
      {"MAPRUINY", nullptr, "SndMapRuiny"},
      {"MAPMAIN", nullptr, "SndMapMain"},
      {"MAPMAINX", nullptr, nullptr},  // map names match whole
      {"la01", nullptr, nullptr},      // and letters by case
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelMusic music = MusicForLevel(c.name);
    EXPECT_STREQ(music.boss, c.boss);
    EXPECT_STREQ(music.level, c.level);
  }
  EXPECT_EQ(MusicForLevel(nullptr).level, nullptr);
}

}  // namespace
