// The demonstration program, run headless: it draws its level into a real window of the
// window stand-in, and the video output saves the frames a setting asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/png.h"
#include "test_support.h"
#include "vidrane/level_writer.h"
#include "vidrane/lobject.h"
#include "vidrane/sprite_writer.h"
#include "vidrane_test_support.h"

namespace {

// The surroundings of one program run: SDL's dummy drivers need no display or sound device, and
// the temp folder lies inside the calling test's own directory, so two tests do not meet in it.
std::map<std::string, std::string> headless(const testing_support::TempDir& dir) {
  return {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"ZEMBRA_TEMP", dir.File("temp")},
          {"ZEMBRA_MSGBOX", "ignore"}};
}

TEST(VideoProgram, TheDemoDrawsItsLevelAndFramesAreSavedOnRequest) {
  testing_support::TempDir dir;
  auto env = headless(dir);
  // The program puts a frame's number in place of %d, and the numbers start at 1, as the file
  // names checked below show.
  env["ZEMBRA_SAVE_FRAME"] = dir.File("frame-%d.png");
  env["ZEMBRA_SAVE_FRAME_COUNT"] = "3";
  const auto run =
      testing_support::RunProgram("vidrane_demo", {"--frames", "5", "--fps", "0", "--png", dir.File("last.png")}, env);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::LoadPng(dir.File("last.png"), pixels, w, h));
  ASSERT_EQ(w * h, 320 * 200);
  // The demo's sky, grass on the ground tiles, and the red figure all show.
  for (std::uint32_t colour : {0xff4080c0u, 0xff30a040u, 0xffe03030u})
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), colour), 20) << std::hex << colour;

  EXPECT_TRUE(std::filesystem::exists(dir.File("frame-1.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("frame-3.png")));
  // The run lasts five frames, so the missing fourth file comes from the count of 3 and not from
  // the program ending early.
  EXPECT_FALSE(std::filesystem::exists(dir.File("frame-4.png")));
}

TEST(VideoProgram, TheDemoShowsTheLevelAndSpriteItIsGiven) {
  testing_support::TempDir dir;
  // Two opaque colours that differ from each other and from the demo's own, so counting exact
  // pixel values measures each shape by itself.
  constexpr std::uint32_t block = 0xffff00ffu, figure = 0xff00ffffu;
  vidrane::SpriteWriter square, runner;
  square.add_frame(64, 64, 0, 0, vtest::solid(64, 64, block));
  runner.add_frame(8, 8, -4, -8, vtest::solid(8, 8, figure));
  vidrane::LevelWriter level;
  const int type = level.add_type("Block");
  Lobject o{};
  o.x = 100;
  o.y = 150;
  // The object refers to its sprite and type by the numbers the level writer hands back, so both
  // are added before the object is.
  o.sprite = static_cast<std::uint16_t>(level.add_sprite("square", square));
  o.type = Lobject::type_word(type);
  level.add_object(1, o);
  std::string error;
  ASSERT_TRUE(level.save(dir.File("given.lvl"), error)) << error;
  ASSERT_TRUE(runner.save(dir.File("given.spr"), error)) << error;

  // Named without their extensions, as the library's loaders take them.
  const std::vector<std::string> args = {dir.File("given"), dir.File("given"), "--frames", "2",
                                         "--fps",           "0",               "--png",    dir.File("out.png")};
  const auto run = testing_support::RunProgram("vidrane_demo", args, headless(dir));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::LoadPng(dir.File("out.png"), pixels, w, h));
  // Exact counts: 4096 block pixels and 64 figure pixels. A shape clipped at the edge of the view,
  // scaled, or partly covered by the other would change one of them.
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), block), 64 * 64);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), figure), 8 * 8);
}

TEST(VideoProgram, MissingFilesEndTheDemoWithTheReason) {
  testing_support::TempDir dir;
  const auto run = testing_support::RunProgram(
      "vidrane_demo", {dir.File("none.lvl"), dir.File("none.spr"), "--frames", "1"}, headless(dir));
  EXPECT_EQ(run.exitCode, 1);
  // Message boxes are ignored in this environment, so the reason has to reach the program's
  // captured output.
  EXPECT_NE(run.output.find("file not found"), std::string::npos) << run.output;
}

}  // namespace
