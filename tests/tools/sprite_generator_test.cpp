// The sprite generator: what it writes loads in the sprite library with the manifests'
// frame counts, boxes and real collision shapes; bad manifest lines are named.
#include <gtest/gtest.h>

#include <map>

#include "sprite_manifest.h"
#include "sprite_painter.h"
#include "tools_test_support.h"
#include "vidrane/sprite.h"
#include "vidrane/sprite_writer.h"

namespace {

std::vector<ztools::SpriteSpec> Manifest(const std::string& name) {
  std::vector<ztools::SpriteSpec> specs;
  std::string error;
  EXPECT_TRUE(ztools::ParseSpriteManifest(ttest::ReadSource("data/sprites/" + name), name, specs, error)) << error;
  return specs;
}

int OpaquePixels(const Frame& f) {
  int n = 0;
  for (int i = 0; i < f.width * f.height; ++i) n += (f.pixels[i] >> 24) != 0;
  return n;
}

TEST(SpriteGenerator, EverySampleSpriteLoadsAsItsManifestSays) {
  const ttest::Generated& data = ttest::SampleData();
  for (const char* manifest : {"hero.spm", "hud.spm", "slides.spm", "map.spm", "level.spm"}) {
    const std::string folder = std::string(manifest) == "level.spm" ? data.levelSprites : data.sprites;
    for (const ztools::SpriteSpec& spec : Manifest(manifest)) {
      SCOPED_TRACE(spec.key);
      Sprite s;
      ASSERT_TRUE(ttest::LoadSprite(s, folder, spec.key)) << s.error();
      ASSERT_EQ(s.phases, spec.frames);
      for (int f = 0; f < s.phases; ++f) {
        const Frame& fr = s.frame[f];
        EXPECT_EQ(fr.width, spec.width);
        EXPECT_EQ(fr.height, spec.height);
        EXPECT_EQ(fr.left, -spec.hotX);
        EXPECT_EQ(fr.top, -spec.hotY);
      }
      EXPECT_GT(OpaquePixels(s.frame[0]), 0);  // something to see and to collide with
    }
  }
}

TEST(SpriteGenerator, MasksAreOpaqueExactlyOverTheirRectangle) {
  const std::string manifest =
      "mask 2 10x8 5,8 mask ff0000 rect=2,3,4,2\n"
      "ring 3 9x9 4,4 ellipse 00ff00 shrink=1 digits=0\n";
  std::vector<ztools::SpriteSpec> specs;
  std::string error;
  ASSERT_TRUE(ztools::ParseSpriteManifest(manifest, "m", specs, error)) << error;
  vidrane::SpriteWriter w;
  ASSERT_TRUE(ztools::PaintSprite(specs[0], "", w, error)) << error;
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(w.bytes(bytes, error));
  Sprite s;
  ASSERT_TRUE(s.load_bytes("mask", bytes.data(), bytes.size()));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(s.frame[1].opaque(x, y), x >= 2 && x < 6 && y >= 3 && y < 5) << x << "," << y;

  // A shrinking shadow covers less with every frame.
  vidrane::SpriteWriter r;
  ASSERT_TRUE(ztools::PaintSprite(specs[1], "", r, error)) << error;
  ASSERT_TRUE(r.bytes(bytes, error));
  ASSERT_TRUE(s.load_bytes("ring", bytes.data(), bytes.size()));
  EXPECT_GT(OpaquePixels(s.frame[0]), OpaquePixels(s.frame[1]));
  EXPECT_GT(OpaquePixels(s.frame[1]), OpaquePixels(s.frame[2]));
}

// Frame numbers belong on the contact sheets: a still shape's frames are alike unless a
// manifest asks for the numbers.
TEST(SpriteGenerator, FramesCarryTheirNumberOnlyWhenAsked) {
  std::vector<ztools::SpriteSpec> specs;
  std::string error;
  ASSERT_TRUE(ztools::ParseSpriteManifest("plain 2 16x10 0,0 box 4060a0\nnumbered 2 16x10 0,0 box 4060a0 digits=1\n",
                                          "m", specs, error))
      << error;
  for (int numbered = 0; numbered < 2; ++numbered) {
    vidrane::SpriteWriter w;
    ASSERT_TRUE(ztools::PaintSprite(specs[static_cast<std::size_t>(numbered)], "", w, error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(w.bytes(bytes, error));
    Sprite s;
    ASSERT_TRUE(s.load_bytes("box", bytes.data(), bytes.size()));
    const Frame &a = s.frame[0], &b = s.frame[1];
    EXPECT_EQ(std::equal(a.pixels, a.pixels + a.width * a.height, b.pixels), numbered == 0);
  }
}

TEST(SpriteGenerator, FramesOfAnAnimationDiffer) {
  const ttest::Generated& data = ttest::SampleData();
  Sprite run;
  ASSERT_TRUE(ttest::LoadSprite(run, data.sprites, "sprBiegR")) << run.error();
  for (int f = 1; f < run.phases; ++f) {
    const Frame &a = run.frame[f - 1], &b = run.frame[f];
    EXPECT_FALSE(std::equal(a.pixels, a.pixels + a.width * a.height, b.pixels)) << "frames " << f - 1 << " and " << f;
  }
}

// Frame counts and sizes that the game's code relies on.
TEST(SpriteGenerator, SampleSpritesHaveTheFramesTheGameNeeds) {
  std::map<std::string, ztools::SpriteSpec> all;
  for (const char* manifest : {"hero.spm", "hud.spm", "slides.spm", "map.spm"})
    for (ztools::SpriteSpec& s : Manifest(manifest)) all[s.key] = s;
  struct Need {
    const char* key;
    int minFrames, maxFrames;
  };
  const Need needs[] = {
      {"sprFoodBar", 2, 4096},        // frames - 1 is the food maximum
      {"sprSerce", 33, 4096},         // frame 30 empty, refill from 32 to the last
      {"cyferki", 10, 10},            // one digit per frame
      {"sprSecretDigits", 10, 4096},  // counts of secrets
      {"sprSkokR", 9, 4096},          // a double jump starts at jump phase 8
      {"SprFiflakRight", 30, 4096},   // the flip moves in frames 5-14 and 21-29
      {"SprHiKickRight", 11, 4096},   // the high kick moves in its first 10 frames
      {"sprStoiR", 2, 4096},          // idle cycles end at multiples of frames - 1
      {"sprStoiL", 2, 4096},
      {"sprKucanieR", 3, 4096},       // a crouching attack ends at frames - 2
      {"sprLoadingScreen", 1, 4096},
  };
  for (const Need& n : needs) {
    ASSERT_TRUE(all.count(n.key)) << n.key;
    EXPECT_GE(all[n.key].frames, n.minFrames) << n.key;
    EXPECT_LE(all[n.key].frames, n.maxFrames) << n.key;
  }
  // 64 by 40 black squares cover the 320 by 200 view; slides fill it.
  EXPECT_EQ(all["sprBlackSquare"].width, 5);
  EXPECT_EQ(all["sprBlackSquare"].height, 5);
  for (const char* slide : {"sprLoadingScreen", "sprIntro1", "sprOutro3"}) {
    EXPECT_EQ(all[slide].width, 320) << slide;
    EXPECT_EQ(all[slide].height, 200) << slide;
  }
}

TEST(SpriteGenerator, BadManifestLinesAreNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"a 1 8x8 0,0 box ffffff\nb 0 8x8 0,0 box ffffff\n", "m:2: frames must be 1 to 4096"},
      {"a 1 8by8 0,0 box ffffff\n", "m:1: the size must be WIDTHxHEIGHT"},
      {"a 1 8x8 0;0 box ffffff\n", "m:1: the hot spot must be X,Y"},
      {"a 1 8x8 0,0 box red\n", "m:1: the colour must be RRGGBB"},
      {"a 1 8x8 0,0 box ffffff\n# c\nA 1 8x8 0,0 box ffffff\n", "m:3: the key 'A' is listed twice"},
      {"a 1 8x8 0,0 box ffffff size\n", "m:1: expected key=value"},
      {"a 1 8x8 0,0 box ffffff text=\"open\n", "m:1: a quote is not closed"},
      {"a 1 8x8\n", "m:1: expected: key frames"},
      // What the game's sprite loader would refuse is refused here, before it is painted.
      {"a 1 8x8 0,0 box ffffff\n\"\"    1    6x9      0,0    text    a0e0ff   text=\"/\" digits=0\n",
       "m:2: the key is empty"},
      {"a 4096 1024x1024 0,0 box ffffff\n", "m:1: the sprite's file would hold 17179918348 bytes, more than the game"},
  };
  for (const Case& c : cases) {
    std::vector<ztools::SpriteSpec> specs;
    std::string error;
    EXPECT_FALSE(ztools::ParseSpriteManifest(c.text, "m", specs, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(SpriteGenerator, ToolReportsBadShapesWithTheLineAndFails) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.File("bad.spm"), "# one good, one bad\nok 1 4x4 0,0 box ffffff\nodd 2 4x4 0,0 blob ffffff\n");
  testing_support::WriteFile(dir.File("opt.spm"), "x 1 4x4 0,0 box ffffff colour=1\n");
  testing_support::RunResult r = ttest::RunTool("zsprgen", {"-o", dir.File("out"), dir.File("bad.spm")});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("bad.spm:3: odd: unknown shape 'blob'"), std::string::npos) << r.output;
  r = ttest::RunTool("zsprgen", {"-o", dir.File("out"), dir.File("opt.spm")});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("unknown option 'colour'"), std::string::npos) << r.output;
  r = ttest::RunTool("zsprgen", {"-o", dir.File("out"), dir.File("missing.spm")});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("cannot open"), std::string::npos) << r.output;
  EXPECT_NE(ttest::RunTool("zsprgen", {dir.File("opt.spm")}).exitCode, 0);  // no output folder
}

TEST(SpriteGenerator, FontFramesFollowLettersCode) {
  // '#' takes the next byte as it is; two in a row end the text.
  EXPECT_EQ(ztools::DecodeLettersCode(std::string("xy#\nz##w")), "xy\nz");
  EXPECT_EQ(ztools::DecodeLettersCode("#abc"), "");
  const std::string letters = ztools::DecodeLettersCode(ttest::ReadSource("data/text/LettersCode"));
  for (const ztools::SpriteSpec& s : Manifest("hud.spm"))
    if (s.key == "sprKezoFonts") {
      EXPECT_EQ(s.frames, static_cast<int>(letters.size()));
    }
}

}  // namespace
