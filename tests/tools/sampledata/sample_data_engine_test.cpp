// The built sample data read the way the game reads it: the data volumes mounted, every
// ini file through the engine's ini reader, every level, sprite and sound by name through
// the sprite and level library from the volumes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_Ini.h"
#include "korvel_VolFile.h"
#include "test_support.h"
#include "vidrane/level.h"
#include "vidrane/sample.h"
#include "vidrane/sprite.h"
#include "volume_source/volume_source.h"

// Declared by hand so that the test can read the engine's running message counts; a null pointer
// is passed for a count it does not want.
QEL_API void qeliDiagCounts(DWORD* errors, DWORD* warnings, DWORD* asserts);

namespace {

// The length is compared first, so s.size() - n cannot wrap round for a name shorter than the
// tail. Case counts: "A.INI" does not end with ".ini".
bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The engine is started and the volumes mounted once for the whole suite. The tests share the list
// of aliases and only read it.
class SampleDataThroughTheEngine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The variables are set before the engine starts, so that its start already sees the private
    // folders.
    setenv("ZEMBRA_TEMP", (home.Path() + "/temp").c_str(), 1);
    setenv("ZEMBRA_REGISTRY", home.File("registry").c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qelNoWindowInitEngine();
    // A failed mount returns from here at once, which leaves aliases empty.
    ASSERT_NE(qelCVolFile::MountPathList((std::string(ZEMBRA_DATA_DIR) + "/*.vol").c_str()), 0);
    InstallVolumeFileSource();
    DWORD count = 0;
    qelCVolFile::CDirEntry* dir = qelCVolFile::GetDir(&count);
    // The list ends at the entry with a null alias. Each name is copied into a string, because the
    // directory is freed right after the loop.
    for (DWORD i = 0; dir && dir[i].m_lpszAlias; ++i) aliases.emplace_back(dir[i].m_lpszAlias);
    qelMemFree(dir);
  }
  static void TearDownTestSuite() {
    // Taken down in the reverse order of the setup: the source that reads from the volumes goes
    // before the volumes, and they go before the engine.
    RemoveVolumeFileSource();
    qelCVolFile::Dismount(qelVOLFILE_ALL);
    qelNoWindowQuitEngine();
  }
  static std::vector<std::string> Named(const char* tail) {
    std::vector<std::string> out;
    for (const std::string& a : aliases)
      if (EndsWith(a, tail)) out.push_back(a);
    return out;
  }
  static testing_support::TempDir home;
  static std::vector<std::string> aliases;
};

testing_support::TempDir SampleDataThroughTheEngine::home;
std::vector<std::string> SampleDataThroughTheEngine::aliases;

TEST_F(SampleDataThroughTheEngine, EveryIniFileReadsWithoutAWarning) {
  const std::vector<std::string> inis = Named(".ini");
  // Without a least number, an empty list would pass the loop below unchecked.
  ASSERT_GE(inis.size(), 13u);
  for (const std::string& name : inis) {
    SCOPED_TRACE(name);
    DWORD errors = 0, before = 0, after = 0;
    qeliDiagCounts(&errors, &before, nullptr);
    qelCIni ini;
    EXPECT_EQ(ini.Open(name.c_str()), 1);
    qeliDiagCounts(&errors, &after, nullptr);
    // The counts run on from file to file, so only the difference tells whether this file gave a
    // warning.
    EXPECT_EQ(after, before);
  }
}

TEST_F(SampleDataThroughTheEngine, EveryLevelAndSpriteLoadsByName) {
  const std::vector<std::string> levels = Named(".lvl");
  const std::vector<std::string> sprites = Named(".spr");
  ASSERT_GE(levels.size(), 2u);
  ASSERT_GT(sprites.size(), 100u);
  for (const std::string& name : levels) {
    Level level;
    EXPECT_EQ(level.load(name.c_str()), 1) << name << ": " << level.error();
  }
  for (const std::string& name : sprites) {
    Sprite sprite;
    EXPECT_EQ(sprite.load(name.c_str()), 1) << name << ": " << sprite.error();
    EXPECT_GT(sprite.phases, 0) << name;
  }
}

TEST_F(SampleDataThroughTheEngine, EverySoundLoadsAsASample) {
  int sounds = 0;
  // Sounds are told by their content, as names such as SNDCOIN have no extension. So each alias is
  // read, and one that cannot be read ends the test.
  for (const std::string& name : aliases) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadFromMountedVolumes(name.c_str(), bytes, error)) << name << ": " << error;
    // The size is tested first, so memcmp does not read past a short file.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) continue;
    Sample sample;
    EXPECT_EQ(sample.load_bytes(name.c_str(), bytes.data(), bytes.size()), 1) << name << ": " << sample.error();
    ++sounds;
  }
  EXPECT_GT(sounds, 50);
}

}  // namespace
