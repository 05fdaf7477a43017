// The level compiler: a source compiles to a level whose records, links, type names,
// start point, planes and reserve read back as written; a bad line is named; the
// sample levels hold what the level flow needs; the secrets table counts secrets.
#include <gtest/gtest.h>

#include <filesystem>

#include "level_source.h"
#include "tools_test_support.h"
#include "vidrane/level.h"
#include "vidrane/sprite_writer.h"

namespace {

class LevelCompiler : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two small sprites: "blk" with 3 frames, "pad" with 1.
    for (auto [key, frames] : {std::pair{"blk", 3}, std::pair{"pad", 1}}) {
      vidrane::SpriteWriter w;
      for (int f = 0; f < frames; ++f) w.add_frame(8, 4, -4, -4, std::vector<std::uint32_t>(32, 0xff00ff00u));
      std::string error;
      ASSERT_TRUE(w.save(dir.File(std::string(key) + ".spr"), error)) << error;
    }
  }

  bool Compile(const std::string& source, Level& level, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ztools::CompileLevel(source, "test.lev", {dir.Path()}, bytes, error)) return false;
    return level.load_bytes("test", bytes.data(), bytes.size()) != 0;
  }

  testing_support::TempDir dir;
};

TEST_F(LevelCompiler, RecordsReadBackAsWritten) {
  const std::string source = R"(# a small level
start 100 200
layer 2
scroll 1 0.5
scroll 3 1.25
type PowerUp marker winda_marker  # declared, used by nobody
plane 1
object - sprite=pad x=0 y=0
plane 2
object StartLevel id=in sprite=blk frame=2 x=40 y=300 link=out
object EndOfLevel id=out x=500 y=300 link=in w14=0x8004 w16=1 w18=0x0a03 w20=-5 w22=7 w24=9 w26=3 w30=11
object startlevel x=8191 y=0 variant=1 active=0 hidden=1 typebits=3 link=2
reserve 5
plane 3
object shelf sprite=blk x=10 y=20 w16=15
)";
  Level level;
  std::string error;
  ASSERT_TRUE(Compile(source, level, error)) << error << level.error();
  EXPECT_EQ(level.start_x, 100);
  EXPECT_EQ(level.start_y, 200);
  EXPECT_EQ(level.object_layer, 2);
  EXPECT_FLOAT_EQ(level.scroll_factor(0), 0.5f);
  EXPECT_FLOAT_EQ(level.scroll_factor(1), 1.0f);
  EXPECT_FLOAT_EQ(level.scroll_factor(2), 1.25f);
  // Types by first use: declared ones first, a name differing only by case is the same type.
  EXPECT_EQ(level.typenum("PowerUp"), 1);
  EXPECT_EQ(level.typenum("marker"), 2);
  EXPECT_EQ(level.typenum("winda_marker"), 3);
  EXPECT_EQ(level.typenum("StartLevel"), 4);
  EXPECT_EQ(level.typenum("EndOfLevel"), 5);
  EXPECT_EQ(level.typenum("shelf"), 6);
  ASSERT_EQ(level.size, 1 + 1 + 3 + 5 + 1);

  const Lobject& back = level[1];
  EXPECT_EQ(back.type_number(), 0);
  EXPECT_EQ(back.sprite, 1);  // sprites are numbered by first use
  EXPECT_EQ(level[2].sprite, 2);
  const Lobject& in = level[2];
  EXPECT_EQ(in.x, 40);
  EXPECT_EQ(in.y, 300);
  EXPECT_EQ(in.frame, 2);
  EXPECT_EQ(in.type, Lobject::type_word(4));
  EXPECT_EQ(in.link, 3);
  const Lobject& out = level[3];
  EXPECT_EQ(out.link, 2);
  EXPECT_EQ(out.sprite, 0);
  EXPECT_EQ(out.status, 0x8004);
  EXPECT_EQ(out.param2, 1);
  EXPECT_EQ(out.param, 0x0a03);
  EXPECT_EQ(out.user.short1, -5);
  EXPECT_EQ(out.user.short2, 7);
  EXPECT_EQ(out.extra, 9);
  EXPECT_EQ(out.view, 3);
  EXPECT_EQ(out.spare, 11);
  const Lobject& odd = level[4];
  EXPECT_EQ(odd.x, 8191);
  EXPECT_EQ(odd.type, Lobject::type_word(4, false, true) | 3);
  EXPECT_TRUE(odd.is_hidden());
  EXPECT_EQ(odd.link, 2);

  // The reserve ends plane 2, the object plane.
  const Plane& objects = level.object_plane();
  EXPECT_EQ(objects.first, 2);
  EXPECT_EQ(objects.count, 3 + 5);
  EXPECT_EQ(objects.first_reserved, 5);
  EXPECT_EQ(objects.reserved, 5);
  for (int n = 5; n < 10; ++n) EXPECT_FALSE(level[n].is_active()) << n;
  EXPECT_EQ(level.plane[2][0].first, 10);
  EXPECT_STREQ(level.type_name(level[10].type_number()), "shelf");
}

TEST_F(LevelCompiler, BadLinesAreNamed) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"start 0 0\nplane 2\nobject A x=1 y=1\nobject B x=1 y=1 link=nobody\n", "test.lev:4: the link 'nobody' names no object"},
      {"start 0 0\nplane 2\nobject A x=1 y=1 colour=3\n", "test.lev:3: unknown key 'colour'"},
      {"start 0 0\nplane 2\nobject A x=9000 y=1\n", "test.lev:3: 'x' must be a whole number from 0 to 8191"},
      {"start 0 0\nplane 2\nobject A y=1\n", "test.lev:3: an object needs x= and y="},
      {"start 0 0\nplane 2\nobject A x=1 y=1 sprite=blk frame=3\n", "test.lev:3: frame 3 of blk, which has 3 frames"},
      {"start 0 0\nplane 2\nobject A x=1 y=1 sprite=none\n", "test.lev:3: sprite none: cannot open"},
      {"start 0 0\nobject A x=1 y=1\n", "test.lev:2: an object needs a 'plane' line"},
      {"start 0 0\nplane 2\nobject A x=1 y=1\nplane 3\nobject A x=1 y=1\nplane 2\n", "test.lev:6: plane 2 was left before"},
      {"start 0 0\nplane 2\nreserve 2\nobject A x=1 y=1\n", "test.lev:4: plane 2 already ended with its reserve"},
      {"start 0 0\nplane 2\nobject A id=a x=1 y=1\nobject B id=a x=1 y=1\n", "test.lev:4: the id 'a' is used twice"},
      {"start 0 0\nlayer 0\n", "test.lev:2: the object layer is a plane digit 1 to 9"},
      {"start 0 0\nscroll 2 fast\n", "test.lev:2: a scroll factor lies in 0 to 16"},
      {"start 0 0\nplane 10\n", "test.lev:2: planes are named 1 to 9"},
      {"begin 0 0\n", "test.lev:1: unknown line 'begin'"},
      {"start 0\n", "test.lev:1: expected: start X Y"},
      {"plane 2\nobject A x=1 y=1\n", "test.lev: the level has no 'start' line"},
      // A power-up given back to the level takes type 1: where power-ups can come back
      // (placed ones, or drops in the reserve), type 1 is a power-up type.
      {"start 0 0\nplane 2\nobject shelf x=1 y=1\nobject PowerUpCoin x=2 y=2\n", "test.lev: type 1 is 'shelf'"},
      {"start 0 0\ntype Gull\nplane 2\nobject A x=1 y=1\nreserve 4\n", "test.lev: type 1 is 'Gull'"},
      {"start 0 0\nplane 2\nreserve 4\n", "test.lev: type 1 is 'none'"},
  };
  for (const Case& c : cases) {
    Level level;
    std::string error;
    EXPECT_FALSE(Compile(c.source, level, error)) << c.source;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The tool says the same and fails.
  testing_support::WriteFile(dir.File("bad.lev"), "start 0 0\nplane 2\nobject A x=1 y=1 link=9\n");
  const testing_support::RunResult r =
      ttest::RunTool("zlevc", {"-S", dir.Path(), "-o", dir.File("bad.lvl"), dir.File("bad.lev")});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("bad.lev:3: the link '9' names no object"), std::string::npos) << r.output;
}

// What the level flow needs of the sample levels.
TEST(SampleLevels, PlayableLevelAndMainMap) {
  const ttest::Generated& data = ttest::SampleData();
  Level la;
  ASSERT_TRUE(ttest::LoadLevel(la, data.levels, "LA01")) << la.error();
  const int start = la.typenum("StartLevel"), exit = la.typenum("EndOfLevel");
  ASSERT_GT(start, 0);
  ASSERT_GT(exit, 0);
  int entrance = 0, shelves = 0;
  for (int n = 1; n < la.size; ++n) {
    if (la[n].type_number() == start && la[n].frame == 0) entrance = n;
    if (la[n].type_number() == la.typenum("shelf") && (la[n].param2 & 0xf) == 1) ++shelves;
  }
  ASSERT_GT(entrance, 0);
  // Entrance 0, one link to the exit marker (exit 1), and back: the ring of 1:0:1.
  const Lobject& marker = la[la[entrance].link];
  EXPECT_EQ(marker.type_number(), exit);
  EXPECT_EQ(marker.link, entrance);
  EXPECT_GT(shelves, 5);
  EXPECT_EQ(la.object_layer, 2);
  EXPECT_GE(la.object_plane().reserved, 20);
  EXPECT_EQ(la.object_plane().first_reserved + la.object_plane().reserved,
            la.object_plane().first + la.object_plane().count);

  Level map;
  ASSERT_TRUE(ttest::LoadLevel(map, data.levels, "MAPMAIN")) << map.error();
  int entrances = 0, startEntrance = 0;
  for (int n = 1; n < map.size; ++n)
    if (map[n].type_number() == map.typenum("Entrance")) {
      ++entrances;
      EXPECT_GE(map[n].frame, 1);             // the map entry it leads to
      EXPECT_LE(map[n].frame, 12);
      EXPECT_EQ(map[n].status & 0xf, 2);      // the map builds it as an entrance
      if (map[n].x == map.start_x && map[n].y == map.start_y) startEntrance = n;  // the walker starts on it
    }
  EXPECT_EQ(entrances, 12);  // entries 1 to 12
  ASSERT_GT(startEntrance, 0);
  EXPECT_EQ(map[startEntrance].frame, 1);
  EXPECT_LT(startEntrance + 1, map.size);  // the progress opens the object after it
}

// A power-up, a chest's coin or a creature's drop that leaves the view goes back into its
// record with type number 1: in every level played, that number is a power-up type.
TEST(SampleLevels, TypeOneIsAPowerUpTypeInEveryLevelPlayed) {
  const ttest::Generated& data = ttest::SampleData();
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.levels)) {
    const std::string key = entry.path().stem().string();
    if (entry.path().extension() != ".lvl" || key == "MAPMAIN") continue;
    Level level;
    ASSERT_TRUE(ttest::LoadLevel(level, data.levels, key)) << key << ": " << level.error();
    const std::string first = level.type_name(1) ? level.type_name(1) : "";
    EXPECT_EQ(first.rfind("PowerUp", 0), 0u) << key << ": type 1 is " << first;
    ++levels;
  }
  EXPECT_GT(levels, 30);
}

TEST_F(LevelCompiler, SecretsTableCountsActiveSecretsPerMapEntry) {
  const std::string source =
      "start 0 0\nplane 2\nobject SecretA x=1 y=1\nobject secretB x=2 y=2\n"
      "object SecretA x=3 y=3 active=0\nobject Other x=4 y=4\n";
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(ztools::CompileLevel(source, "s.lev", {dir.Path()}, bytes, error)) << error;
  testing_support::WriteFile(dir.File("L1.lvl"), std::string(bytes.begin(), bytes.end()));
  const std::string map =
      "[Mapa.Lista]\n0=0\n1=7\n2=7\n[Levels.List]\n7=L1\n";
  ASSERT_TRUE(ztools::BuildSecretsTable(map, dir.Path(), bytes, error)) << error;
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 2, 2}));
  EXPECT_FALSE(ztools::BuildSecretsTable("[Mapa.Lista]\n0=8\n", dir.Path(), bytes, error));
  EXPECT_NE(error.find("[Levels.List] has no level 8"), std::string::npos) << error;
  // A name that leads to a folder is refused, not read (reading one threw out of the tool).
  std::filesystem::create_directory(dir.File("Folder.lvl"));
  EXPECT_FALSE(ztools::BuildSecretsTable("[Mapa.Lista]\n0=1\n[Levels.List]\n1=Folder\n", dir.Path(), bytes, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
