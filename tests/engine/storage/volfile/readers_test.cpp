// What reads files by name reads the mounted volumes first: ini files, and through
// the adapter the sprites, levels and raw files of the outside libraries, also in
// the demonstration program.
#include <algorithm>
#include <filesystem>

#include "hostrel/hostrel.h"
#include "korvel_Ini.h"
#include "platform/png.h"
#include "vidrane/files.h"
#include "vidrane/level_writer.h"
#include "vidrane/lobject.h"
#include "vidrane/sprite.h"
#include "vidrane/sprite_writer.h"
#include "volfile_fixtures.h"
#include "volume_source/volume_source.h"

using namespace volfile_test;
using testing_support::WriteFile;

namespace {

class Readers : public VolFileTest {
 protected:
  void TearDown() override {
    RemoveVolumeFileSource();
    VolFileTest::TearDown();
  }
};

std::string SpriteBytes(int frames, std::uint32_t colour) {
  vidrane::SpriteWriter writer;
  for (int i = 0; i < frames; ++i) writer.add_frame(8, 8, -4, -8, std::vector<std::uint32_t>(64, colour));
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(writer.bytes(bytes, error)) << error;
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(Readers, IniFilesAreReadFromTheVolumesBeforeTheDisk) {
  WriteVolume(Vol("data.vol"), {{"Tuning\\Kezo.ini", "[Kezo.Ruch.Ground]\r\nGravity = 0.5\r\n"}}, kOlder);
  ASSERT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);
  qelCIni ini;
  ASSERT_EQ(ini.Open("TUNING\\KEZO.INI"), 1);
  EXPECT_EQ(ini.GetFloat("Kezo.Ruch.Ground", "Gravity", 0.0f), 0.5f);

  // Not in a volume: the disk.
  WriteFile(dir.File("Disk.ini"), "[S]\nA=7\n");
  ASSERT_EQ(ini.Open((dir.Path() + "\\DISK.INI").c_str()), 1);
  EXPECT_EQ(ini.GetInt("S", "A", 0), 7);

  // Gone with its volume.
  ASSERT_EQ(qelCVolFile::Dismount(Vol("data.vol").c_str()), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ini.Open("TUNING\\KEZO.INI"), 0);
  testing::internal::GetCapturedStderr();
}

TEST_F(Readers, SpritesAndRawFilesLoadFromTheVolumesThroughTheAdapter) {
  constexpr std::uint32_t red = 0xffe03030u, blue = 0xff3030e0u;
  WriteVolume(Vol("data.vol"), {{"runner.spr", SpriteBytes(3, red)}, {"Banners", "volume text"}, {"hollow.spr", ""}},
              kOlder);
  ASSERT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);
  WriteFile(dir.File("other.spr"), SpriteBytes(2, blue));
  WriteFile(dir.File("runner.spr"), SpriteBytes(1, blue));
  WriteFile(dir.File("Banners"), "disk text");
  InstallVolumeFileSource();

  Sprite runner;
  ASSERT_EQ(runner.load("RUNNER"), 1) << runner.error();
  EXPECT_EQ(runner.phases, 3);
  EXPECT_EQ(runner.frame[0].pixels[0], red);
  // A name that no volume holds comes from the disk; one that nothing holds fails with the reason.
  Sprite other;
  ASSERT_EQ(other.load(dir.File("other").c_str()), 1) << other.error();
  EXPECT_EQ(other.phases, 2);
  Sprite none;
  EXPECT_EQ(none.load(dir.File("none").c_str()), 0);
  EXPECT_NE(std::string(none.error()).find("file not found"), std::string::npos) << none.error();
  // An empty item is said to be empty, not missing.
  Sprite hollow;
  EXPECT_EQ(hollow.load("hollow"), 0);
  EXPECT_NE(std::string(hollow.error()).find("hollow.spr is an empty item of its volume"), std::string::npos)
      << hollow.error();

  ASSERT_NE(File::open("banners", 1), 0);
  char text[32];
  EXPECT_EQ(std::string(text, File::read(text, sizeof text)), "volume text");
  File::close();
  ASSERT_NE(File::open(dir.File("Banners").c_str(), 1), 0);
  EXPECT_EQ(std::string(text, File::read(text, sizeof text)), "disk text");
  File::close();

  // Removed, only the disk answers.
  RemoveVolumeFileSource();
  EXPECT_EQ(File::open("banners", 1), 0);
  EXPECT_EQ(runner.load("runner"), 0);
}

// An item whose bytes fail their check (its chunk's id, its size, a byte of its data) is
// damaged in its volume: said so with the volume's name, and never called missing. Vidrane
// gets the reason and does not look on the disk, where a file of that name would stand in
// for it; hostrel, which takes no reason, gets one log line.
TEST_F(Readers, ADamagedItemIsSaidToBeDamagedAndNotReadFromTheDisk) {
  constexpr std::size_t kId = 0, kSize = 8, kData = 20;  // the chunk header is 12 bytes
  // The disk's sprite of the same name, found from the working folder.
  WriteFile(dir.File("runner.spr"), SpriteBytes(1, 0xff3030e0u));
  struct InFolder {
    const std::filesystem::path was = std::filesystem::current_path();
    explicit InFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~InFolder() { std::filesystem::current_path(was); }
  } inFolder(dir.Path());
  Sprite fromDisk;
  ASSERT_EQ(fromDisk.load("runner"), 1) << fromDisk.error();
  InstallVolumeFileSource();
  for (std::size_t at : {kId, kSize, kData}) {
    SCOPED_TRACE("byte " + std::to_string(at));
    const std::string volume = Vol("data" + std::to_string(at) + ".vol");
    for (const char* item : {"runner.spr", "Banners"}) {
      // The item first, so that its chunk starts the volume.
      const std::string given = std::string(item) == "Banners" ? std::string(3000, 'b') : SpriteBytes(3, 0xffe03030u);
      WriteVolume(volume, {{item, given}}, kOlder);
      std::string bytes = testing_support::ReadFile(volume);
      bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
      WriteFile(volume, bytes);
      ASSERT_EQ(qelCVolFile::Mount(volume.c_str()), 1);
      const std::string said = std::string(item) + " is damaged in the volume " + plat::FullPath(volume);
      if (std::string(item) == "runner.spr") {
        Sprite runner;
        EXPECT_EQ(runner.load("runner"), 0);
        EXPECT_NE(std::string(runner.error()).find(said), std::string::npos) << runner.error();
      } else {
        const LogWatch log;
        EXPECT_EQ(File::open("Banners", 1), 0);
        const std::string lines = log.Text();
        EXPECT_NE(lines.find(said), std::string::npos) << lines;
        EXPECT_EQ(lines.find(said), lines.rfind(said)) << lines;
      }
      ASSERT_EQ(qelCVolFile::Dismount(volume.c_str()), 1);
    }
  }
}

TEST_F(Readers, TheDemonstrationProgramShowsALevelAndSpriteFromTheVolumesOfAFolder) {
  constexpr std::uint32_t block = 0xffff00ffu, figure = 0xff00ffffu;
  vidrane::SpriteWriter square;
  square.add_frame(64, 64, 0, 0, std::vector<std::uint32_t>(64 * 64, block));
  vidrane::LevelWriter level;
  Lobject o{};
  o.x = 100;
  o.y = 150;
  o.sprite = static_cast<std::uint16_t>(level.add_sprite("square", square));
  o.type = Lobject::type_word(level.add_type("Block"));
  level.add_object(1, o);
  std::vector<std::uint8_t> levelBytes;
  std::string error;
  ASSERT_TRUE(level.bytes(levelBytes, error)) << error;
  std::filesystem::create_directories(dir.File("data"));
  WriteVolume(dir.File("data/game.vol"),
              {{"Levels\\given.lvl", std::string(levelBytes.begin(), levelBytes.end())},
               {"given.spr", SpriteBytes(1, figure)}},
              kOlder);

  const std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "dummy"},
                                                  {"SDL_AUDIODRIVER", "dummy"},
                                                  {"ZEMBRA_TEMP", dir.File("temp")},
                                                  {"ZEMBRA_REGISTRY", dir.File("registry")},
                                                  {"ZEMBRA_MSGBOX", "ignore,ok"}};
  const auto run = testing_support::RunProgram(
      "vidrane_demo",
      {"levels\\given", "given", "--data", dir.File("data"), "--frames", "2", "--fps", "0", "--png", dir.File("out.png")},
      env);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::LoadPng(dir.File("out.png"), pixels, w, h));
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), block), 64 * 64);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), figure), 8 * 8);

  const auto empty = testing_support::RunProgram(
      "vidrane_demo", {"given", "given", "--data", dir.File("temp"), "--frames", "1"}, env);
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.output.find("no data volumes"), std::string::npos) << empty.output;
}

}  // namespace
