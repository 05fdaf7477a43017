// The sample data sources: every ini file reads as plain ini text, and what they name
// exists: the hero's lists in the manifests, the map's levels among the level
// sources, the slides, the hidden sprites; the tuning passes the hero's own checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "ini_text.h"
#include "platform/png.h"
#include "sound_manifest.h"
#include "sprite_manifest.h"
#include "tools_test_support.h"

namespace {

// Parse problems fail the running test but do not stop it: the caller still gets whatever was
// read. Only the first problem is shown.
ztools::IniText Ini(const std::string& name) {
  ztools::IniText ini;
  std::vector<std::string> problems;
  ini.Parse(ttest::ReadSource("data/ini/" + name), &problems);
  EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
  return ini;
}

// Gathers the keys of the given manifests into one set, so a caller can ask whether a sprite name
// exists at all. A manifest that does not parse fails the test, and the lookups that follow may
// then report its names as missing too.
std::set<std::string> SpriteKeys(const std::vector<const char*>& manifests) {
  std::set<std::string> keys;
  for (const char* m : manifests) {
    std::vector<ztools::SpriteSpec> specs;
    std::string error;
    EXPECT_TRUE(ztools::ParseSpriteManifest(ttest::ReadSource(std::string("data/sprites/") + m), m, specs, error))
        << error;
    for (const auto& s : specs) keys.insert(s.key);
  }
  return keys;
}

TEST(SampleData, EveryIniFileIsPlainIniText) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ttest::SourcePath("data/ini"))) {
    SCOPED_TRACE(entry.path().string());
    ztools::IniText ini;
    std::vector<std::string> problems;
    ini.Parse(testing_support::ReadFile(entry.path().string()), &problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ++files;
  }
  // The count and the 13 names below work together: with each name present and no more than 13
  // entries in the folder, no other file can be there. A new ini file needs both changed.
  EXPECT_EQ(files, 13);
  for (const char* name : {"Kezo.ini", "Stwory.ini", "Shadow.ini", "Board.ini", "Nut.ini", "FoodIndicator.ini",
                           "Mapa.ini", "SpritesInfo.ini", "Intro.ini", "Outro.ini", "PowerUp.ini", "Rotator.ini",
                           "Fonts.ini"})
    EXPECT_TRUE(std::filesystem::exists(ttest::SourcePath(std::string("data/ini/") + name))) << name;

  // The launcher's settings: key=value lines, the values taken as they stand.
  ztools::IniText launch;
  std::vector<std::string> problems;
  launch.Parse(ttest::ReadSource("data/launch.ini"), &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(launch.Text("", "ExeLeft"), "../bin/zembra_d");
  EXPECT_EQ(launch.Text("", "ExeCenter"), "../bin/zembra_r");
  EXPECT_EQ(launch.Text("", "ExeRight"), "../bin/zembra");
  for (const char* key : {"StartButtonLabel", "QuitButtonLabel", "TrackBarLabelLeft", "TrackBarLabelCenter",
                          "TrackBarLabelRight"})
    EXPECT_TRUE(launch.Has("", key)) << key;
}

TEST(SampleData, HeroTuningPassesTheHerosChecks) {
  const ztools::IniText kezo = Ini("Kezo.ini");
  for (const char* section : {"Kezo.Ruch.Ground", "Kezo.Ruch.Water"})
    for (const char* key : {"Speed", "JumpSpeed", "Gravity", "JumpPower", "VertBreaks", "Breaks", "JumpRange",
                            "Inertion", "JumpInertion"})
      EXPECT_GT(kezo.Float(section, key), 0.0) << section << "." << key;
  for (const char* section : {"Kezo.Ruch.Ground", "Kezo.Ruch.Water"}) {
    EXPECT_GE(kezo.Float(section, "JumpSpeed"), 1.0);
    EXPECT_LE(kezo.Float(section, "Breaks"), 1.0);
  }
  for (const char* key : {"ReJumpPower", "VertPunchVect", "yGlideVect"})
    EXPECT_GT(kezo.Float("Kezo.Ruch.Ground", key), 0.0) << key;
  EXPECT_GT(kezo.Float("Kezo.Ruch.Swamp", "SwampBreaks"), 0.0);
  EXPECT_GT(kezo.Float("Kezo.Ruch.Swamp", "SwampJumpPower"), 0.0);
  EXPECT_GT(kezo.Float("Kezo.Food", "FoodFactor"), 0.0);
  // The fallback of -1 lies below the bound, so a missing key fails while a written 0 passes.
  EXPECT_GE(kezo.Int("Kezo.Flags", "RandomOrder", -1), 0);
  EXPECT_GE(kezo.Int("Kezo.Shadow", "ShadowSize", -1), 0);
  // A jump of the ground set climbs the sample level's 64-pixel steps.
  double power = kezo.Float("Kezo.Ruch.Ground", "JumpPower"), rise = 0;
  // Adds up the climb tick by tick, the speed falling by Gravity each time until it is used up. A
  // power of 10 with a gravity of 2 would rise 10 + 8 + 6 + 4 + 2 = 30 pixels. The loop needs a
  // Gravity above zero to end.
  for (; power > 0; power -= kezo.Float("Kezo.Ruch.Ground", "Gravity")) rise += power;
  // The step's 64 pixels plus a margin of 8: the jump has to rise more than 72.
  EXPECT_GT(rise, 64.0 + 8.0);
}

// Checks the hero's lists in Kezo.ini against the names that the sprite and sound manifests
// define, along with the length of each list. The upper bounds matter as much as the names: a list
// holds at most 10 entries, and a sample name at most 29 characters.
TEST(SampleData, HeroListsNameExistingSpritesAndSamples) {
  const ztools::IniText kezo = Ini("Kezo.ini");
  const std::set<std::string> sprites = SpriteKeys({"hero.spm"});
  std::set<std::string> samples;
  std::vector<ztools::SoundSpec> specs;
  std::string error;
  ASSERT_TRUE(ztools::ParseSoundManifest(ttest::ReadSource("data/sounds/hero.snm"), "hero.snm", specs, error));
  for (const auto& s : specs) samples.insert(s.name);

  for (const char* side : {"L", "R"}) {
    const auto phases = kezo.List(std::string("Kezo.Fazy.Stania.Sprity.") + side);
    EXPECT_GE(phases.size(), 2u) << "phase 1 is the plain standing pose";
    EXPECT_LE(phases.size(), 10u);
    for (std::size_t i = 0; i < phases.size(); ++i) {
      EXPECT_TRUE(sprites.count(phases[i])) << phases[i];
      // The two sections run in parallel: the sprite at position i of a side's list needs a value
      // above zero under the key i, counted from 0, in the same side's Czestosc section.
      EXPECT_GT(kezo.Int(std::string("Kezo.Fazy.Stania.Czestosc.") + side, std::to_string(i)), 0) << side << i;
    }
  }
  for (const char* list : {"Kezo.Fazy.Stania.Sample", "Kezo.Sample.Jump", "Kezo.Sample.JJ", "Kezo.Sample.Punch"}) {
    const auto names = kezo.List(list);
    EXPECT_GE(names.size(), 1u) << list;
    EXPECT_LE(names.size(), 10u) << list;
    for (const auto& n : names) {
      EXPECT_TRUE(samples.count(n)) << n;
      EXPECT_LT(n.size(), 30u) << n;
    }
  }
  for (const char* kind : {"Punch", "JumpPunch", "CrouchPunch"}) {
    const std::string base = std::string("Kezo.Sprite.") + kind;
    // The right-hand collision list sets the length that the other three must match, so the left
    // and right pictures and their collision sprites pair up by index. Adding a frame to one list
    // means adding it to all four. For "Punch" the names are "Kezo.Sprite.Punch.L",
    // "Kezo.Sprite.PunchCollision.L" and the same two with R.
    const auto count = kezo.List(base + "Collision.R").size();
    EXPECT_GE(count, 1u) << kind;
    EXPECT_LE(count, 10u) << kind;
    for (const std::string& section : {base + ".L", base + "Collision.L", base + ".R", base + "Collision.R"}) {
      const auto names = kezo.List(section);
      EXPECT_EQ(names.size(), count) << section;
      for (const auto& n : names) EXPECT_TRUE(sprites.count(n)) << n;
    }
  }
}

// Follows names from one file to the next: map entries to level numbers, numbers to level names,
// names to source files, and the slide and hidden-sprite lists to the sprite manifests.
TEST(SampleData, MapSlidesAndHiddenSpritesNameWhatExists) {
  const ztools::IniText map = Ini("Mapa.ini");
  const auto entries = map.List("Mapa.Lista");
  ASSERT_GE(entries.size(), 2u);
  bool mainMap = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only entries after the first may be "0" for no level. Entry 0 is the main map, so a "0"
    // there is an ordinary level number, looked up in Levels.List like the others.
    if (i > 0 && entries[i] == "0") continue;  // a place on the map without a level of its own
    const std::string name = map.Text("Levels.List", entries[i]);
    // Stops the test here, since an empty name would only make the path check below look for a
    // file called ".lev".
    ASSERT_FALSE(name.empty()) << "entry " << i;
    EXPECT_TRUE(std::filesystem::exists(ttest::SourcePath("data/levels/" + name + ".lev"))) << name;
    EXPECT_LT(name.size(), 30u);
    if (i == 0) mainMap = name == "MAPMAIN";
  }
  EXPECT_TRUE(mainMap);
  // Every exit leads somewhere: "level:entrance", 0:0 back to the map. The first forest
  // level leads to the second, whose exit goes back to the map.
  EXPECT_EQ(map.Text("Levels.Describe", "1:0:1"), "4:0");
  // The 4 in the "4:0" above is a number of Levels.List, so this ties that exit to the level LA02.
  // Renumbering the list means changing the Levels.Describe entries with it.
  EXPECT_EQ(map.Text("Levels.List", "4"), "LA02");
  EXPECT_TRUE(std::filesystem::exists(ttest::SourcePath("data/levels/LA02.lev")));
  EXPECT_EQ(map.Text("Levels.Describe", "4:0:1"), "0:0");

  const std::set<std::string> slides = SpriteKeys({"slides.spm"});
  for (const char* show : {"Intro.ini", "Outro.ini"}) {
    const ztools::IniText ini = Ini(show);
    const long amount = ini.Int("Screen", "Amount");
    EXPECT_GT(amount, 0);
    // Bounds the loop below: the highest slide index is 9, whose key is "14".
    EXPECT_LE(amount, 10);
    EXPECT_GT(ini.Int("Screen", "Delay"), 0);
    for (long i = 0; i < amount; ++i) {
      // The first five keys have a single digit, with no leading zero; from 5 on there are two.
      // Slide 4 has the key "4", slide 5 has "10" and slide 7 has "12" (7 / 5 = 1, 7 % 5 = 2).
      const std::string key = i < 5 ? std::to_string(i) : std::to_string(i / 5) + std::to_string(i % 5);  // base 5
      EXPECT_TRUE(slides.count(ini.Text("ScreenNames", key))) << show << " " << key;
    }
  }
  const std::set<std::string> levelSprites = SpriteKeys({"level.spm"});
  for (const auto& n : Ini("SpritesInfo.ini").List("Sprajty.Nigdy.Nie.Wyswietlane"))
    EXPECT_TRUE(levelSprites.count(n)) << n;
  EXPECT_GT(Ini("Shadow.ini").Int("Shadow", "height"), 0);
  EXPECT_GE(Ini("Shadow.ini").Float("Shadow", "speed"), 1.0);  // whole frames per tick
  EXPECT_GT(Ini("Fonts.ini").Int("Fonts", "Width"), 0);
}

TEST(SampleData, TextFilesKeepTheirFormats) {
  const std::string banners = ttest::ReadSource("data/text/Banners");
  ASSERT_FALSE(banners.empty());
  EXPECT_EQ(banners.front(), '#');
  EXPECT_NE(banners.find('@'), std::string::npos);  // the end mark
  const std::string letters = ttest::ReadSource("data/text/LettersCode");
  EXPECT_NE(letters.find("##"), std::string::npos);
  const std::string decoded = ztools::DecodeLettersCode(letters);
  // A set drops repeats, so the sizes agree only if no character occurs twice: "abca" has 4
  // characters but 3 different ones.
  EXPECT_EQ(std::set<char>(decoded.begin(), decoded.end()).size(), decoded.size()) << "a character twice";
  EXPECT_NE(decoded.find(' '), std::string::npos);
}

TEST(SampleData, SheetShowsTheChosenFrames) {
  const ttest::Generated& data = ttest::SampleData();
  testing_support::TempDir dir;
  const testing_support::RunResult r =
      ttest::RunTool("zsheet", {"-o", dir.File("s.png"), "-s", "2", "-d", data.sprites, "sprBiegR", "cyferki:3-5"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::uint32_t> sheet;
  int width = 0, height = 0;
  // Loading has to succeed before the pixels are searched, as the sheet would otherwise hold
  // nothing to count.
  ASSERT_TRUE(plat::LoadPng(dir.File("s.png"), sheet, width, height));
  // Every cell carries its frame's number, which the sprites themselves do not.
  EXPECT_GT(std::count(sheet.begin(), sheet.end(), 0xffffff60u), 0);
  // Both calls must fail with a non-zero exit code: the first asks for frames 5 to 12 of a sprite
  // whose frames 3 to 5 were accepted above, the second for a sprite that does not exist.
  EXPECT_NE(ttest::RunTool("zsheet", {"-o", dir.File("t.png"), "-d", data.sprites, "cyferki:5-12"}).exitCode, 0);
  EXPECT_NE(ttest::RunTool("zsheet", {"-o", dir.File("t.png"), "-d", data.sprites, "noSuchSprite"}).exitCode, 0);
}

}  // namespace

// Numbers beyond a long's range saturate; a value that is not a number gives 0.
TEST(IniTextNumbers, OutOfRangeSaturates) {
  ztools::IniText ini;
  // The value of "small" tests the exponent as well: read only up to the 'e' it would be -9, which
  // is in range, and not the smallest long.
  ini.Parse("[N]\nbig=66666666666666666666666666661\nsmall=-9e40\nhex=0x10\nword=abc\n");
  EXPECT_EQ(ini.Int("N", "big", 0), std::numeric_limits<long>::max());
  EXPECT_EQ(ini.Int("N", "small", 0), std::numeric_limits<long>::min());
  EXPECT_EQ(ini.Int("N", "hex", 0), 16);
  // The key exists, so its unreadable value gives 0 and not the fallback 7; the fallback is only
  // for a missing key, as the next check shows.
  EXPECT_EQ(ini.Int("N", "word", 7), 0);
  EXPECT_EQ(ini.Int("N", "missing", 7), 7);
}
