// The sound generator: every name the game loads has its files, named as the sound
// service looks for them, each a playable 16-bit PCM WAV of its own sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "sound_manifest.h"
#include "tools_test_support.h"

namespace {

// Reads four bytes, lowest first: 24 08 00 00 gives 0x824, or 2084. The casts to unsigned keep a
// byte of 0x80 or more from being sign-extended, and the top byte is widened before its shift so
// that it does not reach the sign bit of an int. The caller makes sure that at + 3 is inside the
// string.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
// Lowest byte first as well: FF 7F gives 32767. The result is unsigned, so a caller that wants a
// signed sample casts it.
unsigned U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

// The data chunk of a 16-bit PCM WAV, or a failure naming what is wrong.
::testing::AssertionResult PcmData(const std::string& file, std::string& data) {
  // 44 bytes are the RIFF header (12), the fmt chunk (8 + 16) and the data chunk's header (8).
  // With them present, the fixed offsets below can be read.
  if (file.size() < 44) return ::testing::AssertionFailure() << "too short";
  if (file.compare(0, 4, "RIFF") || file.compare(8, 4, "WAVE") || file.compare(12, 4, "fmt "))
    return ::testing::AssertionFailure() << "no RIFF WAVE header";
  // The RIFF size leaves out its own tag and size field, 8 bytes. A file of 144 bytes must say 136
  // here and 100 in its data chunk.
  if (U32(file, 4) != file.size() - 8) return ::testing::AssertionFailure() << "RIFF size";
  // Offset 20 holds the format, where 1 is PCM, and offset 34 the bits of a sample.
  if (U16(file, 20) != 1 || U16(file, 34) != 16) return ::testing::AssertionFailure() << "not 16-bit PCM";
  // The data must follow the fmt chunk directly and reach the end of the file, so a file with
  // further chunks fails here.
  if (file.compare(36, 4, "data") || U32(file, 40) != file.size() - 44)
    return ::testing::AssertionFailure() << "data chunk";
  data = file.substr(44);
  return ::testing::AssertionSuccess();
}

TEST(SoundGenerator, EveryFileIsAPcmWavOfItsOwnSound) {
  const ttest::Generated& data = ttest::SampleData();
  // Holds the samples of the files from all manifests, so that two equal sounds are found even
  // when different manifests list them.
  std::set<std::string> seen;
  int files = 0;
  // Every manifest of the data folder, as the data build takes them.
  std::vector<std::string> manifests;
  // The folder is listed in no fixed order, which does no harm: the checks do not depend on which
  // manifest comes first.
  for (const auto& entry : std::filesystem::directory_iterator(ttest::SourcePath("data/sounds")))
    if (entry.path().extension() == ".snm") manifests.push_back(entry.path().filename().string());
  for (const std::string& manifest : manifests) {
    std::vector<ztools::SoundSpec> specs;
    std::string error;
    ASSERT_TRUE(ztools::ParseSoundManifest(ttest::ReadSource("data/sounds/" + manifest), manifest, specs, error))
        << error;
    for (const ztools::SoundSpec& s : specs)
      for (const std::string& name : s.files) {
        SCOPED_TRACE(name);
        std::string pcm;
        ASSERT_TRUE(PcmData(testing_support::ReadFile(data.sounds + "/" + name), pcm));
        bool loud = false;
        // Steps through two-byte samples and stops at the first loud one; i + 1 keeps an odd last
        // byte from being read as half a sample. The cast brings back the sign: 61440 becomes
        // -4096, whose size 4096 is above 3000.
        for (std::size_t i = 0; i + 1 < pcm.size() && !loud; i += 2) loud = std::abs(static_cast<std::int16_t>(U16(pcm, i))) > 3000;
        EXPECT_TRUE(loud) << "silent";
        // insert reports false when the same bytes are already in the set.
        EXPECT_TRUE(seen.insert(pcm).second) << "sounds like another file";
        ++files;
      }
  }
  // The output folder must hold as many entries as the manifests list, so a file that no manifest
  // names is noticed too.
  EXPECT_EQ(static_cast<std::size_t>(files), std::distance(std::filesystem::directory_iterator(data.sounds), {}));
}

TEST(SoundGenerator, FilesAreNamedAsTheSoundServiceLooksForThem) {
  const std::string manifest =
      "SndKezoHop0 chirp 50 variants=3\n"
      "SndCoin tone 50\n"
      "KezoJump1.wav tone 50\n";
  std::vector<ztools::SoundSpec> specs;
  std::string error;
  ASSERT_TRUE(ztools::ParseSoundManifest(manifest, "m", specs, error)) << error;
  // A plain name becomes upper case without an extension, and its variants are told apart by the
  // last digit. A name written with .wav is kept as it stands.
  EXPECT_EQ(specs[0].files, (std::vector<std::string>{"SNDKEZOHOP00", "SNDKEZOHOP01", "SNDKEZOHOP02"}));
  EXPECT_EQ(specs[1].files, std::vector<std::string>{"SNDCOIN"});
  EXPECT_EQ(specs[2].files, std::vector<std::string>{"KezoJump1.wav"});
  // Variants of one sound differ from each other.
  EXPECT_NE(ztools::SynthesizeSound(specs[0], 0), ztools::SynthesizeSound(specs[0], 1));
}

// Every sound the hero, the heads-up display and the music choice load by name.
TEST(SoundGenerator, SampleManifestsHoldEveryNameTheGameLoads) {
  std::set<std::string> names;
  // Every manifest of the data folder, as the data build takes them.
  std::vector<std::string> manifests;
  for (const auto& entry : std::filesystem::directory_iterator(ttest::SourcePath("data/sounds")))
    if (entry.path().extension() == ".snm") manifests.push_back(entry.path().filename().string());
  for (const std::string& manifest : manifests) {
    std::vector<ztools::SoundSpec> specs;
    std::string error;
    ASSERT_TRUE(ztools::ParseSoundManifest(ttest::ReadSource("data/sounds/" + manifest), manifest, specs, error));
    // The names are kept as the manifest writes them, not as file names, so SndKezoHop0 is found
    // here however many variants it has.
    for (const auto& s : specs) names.insert(s.name);
  }
  const char* const needed[] = {
      "SndKezoTupTupL", "SndKezoTupTupP", "SndKezoHop0", "SndKezoTurnLong", "SndKezoTurnShort",
      "SndKezoCiachStojac0", "SndKezoHighFly0", "SndKezoJJ0", "SndKezoCiachJump0", "SndKezoGrounding0",
      "SndKezoCiachCrouch", "SndKezoHit0", "SndKezoDie", "SndKezoClimbing", "SndKezoCrouchDown", "SndKezoCrouchUp",
      "SndKezoOnOdge", "SndKezoWallHit", "SndKezoTakePowerUp", "SndKezoJumpOnMonster", "SndKezoSwordMonsterHit",
      "SndKezoPlumToWater", "SndKezoStart", "SndKezoHole", "SndKezoTeleport", "SndKezoBuu", "SndKezoCoin",
      "SndKezoThrowMonster0", "SndKezoGlide0", "SndKezoHiKick", "SndKezoKick", "SndKezoFiflak", "SndKezoStomp",
      "SndKezoSword0", "SndKezoFood", "SndBottleIn", "SndBottleOut", "GameOver", "GameOverDragon", "SndMapMain",
      "SndMapWioska", "SndMapLas", "SndMapPlaza", "SndMapRuiny", "SndLas", "SndPlaza", "SndJaskinie", "SndRuiny",
      "SndPodziemia", "SndWioska", "SndBossLas", "SndBossPlaza", "SndBossRuiny", "SndBossWioska", "SndBossSmok"};
  // A missing name does not end the loop, so one run lists all that are missing.
  for (const char* n : needed) EXPECT_TRUE(names.count(n)) << n;
}

TEST(SoundGenerator, BadManifestLinesAreNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Where a good line comes first, the expected number 2 shows that lines are counted. The long
  // name has 26 characters, two over the limit. SndA and snda clash because both make the file
  // SNDA.
  const Case cases[] = {
      {"SndA tone 100\nSndHop0 chirp 100\n", "m:2: 'SndHop0' ends in 0"},
      {"SndA tone 100 variants=2\n", "m:1: only a name ending in 0 has variants"},
      {"SndA hum 100\n", "m:1: unknown shape 'hum'"},
      {"SndA tone 5\n", "m:1: the length must be 10 to 20000"},
      {"SndA tone 100 f=5\n", "m:1: 'f' must be a number from 20"},
      {"SndA tone 100 pitch=2\n", "m:1: unknown option 'pitch'"},
      {"SndABCDEFGHIJKLMNOPQRSTUVW tone 100\n", "m:1: 'SndABCDEFGHIJKLMNOPQRSTUVW' is longer than 24"},
      {"SndA tone 100\nsnda noise 100\n", "m:2: the file SNDA is made twice"},
      {"SndA tone 100\n\"\" noise 180 f=2500 gain=0.3\n", "m:2: the name is empty: a sound needs a name"},
  };
  for (const Case& c : cases) {
    std::vector<ztools::SoundSpec> specs;
    std::string error;
    EXPECT_FALSE(ztools::ParseSoundManifest(c.text, "m", specs, error)) << c.text;
    // Only a part of the message is looked for, so the parser may say more after it.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  testing_support::TempDir dir;
  // The second line is the bad one: SndB0 ends in 0 but asks for no variants. The tool must name
  // the manifest file as well as the line.
  testing_support::WriteFile(dir.File("bad.snm"), "SndA tone 100\nSndB0 tone 100\n");
  const testing_support::RunResult r = ttest::RunTool("zsndgen", {"-o", dir.File("out"), dir.File("bad.snm")});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("bad.snm:2:"), std::string::npos) << r.output;

  // A sound without a name is its line's error, and the output folder is left as it was.
  testing_support::WriteFile(dir.File("unnamed.snm"), "SndA tone 100\n\"\" noise 180 f=2500 gain=0.3\n");
  const testing_support::RunResult unnamed =
      ttest::RunTool("zsndgen", {"-o", dir.File("unnamed"), dir.File("unnamed.snm")});
  EXPECT_EQ(unnamed.exitCode, 1);
  EXPECT_NE(unnamed.output.find("unnamed.snm:2: the name is empty"), std::string::npos) << unnamed.output;
  // The first line of this manifest is good, so a tool that wrote sounds as it read them would
  // have made the folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("unnamed")));
}

// A file that cannot take the target's place leaves no part of itself beside it.
TEST(SoundGenerator, FailedWriteLeavesNoPart) {
  testing_support::TempDir dir;
  // A folder with a file in it stands where the target should go, and a rename cannot put a file
  // in its place.
  std::filesystem::create_directory(dir.File("taken"));
  testing_support::WriteFile(dir.File("taken/inside"), "x");
  std::string error;
  EXPECT_FALSE(ztools::WriteIfChanged(dir.File("taken"), {1, 2, 3}, error));
  // The message shows that the failure came at the rename, after the part file was written, so the
  // next check is about its removal.
  EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("taken.part")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("taken/inside")));
}

}  // namespace
