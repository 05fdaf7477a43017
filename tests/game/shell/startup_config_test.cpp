// Where the game finds its data volumes, and which volume set its language picks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "korvel_Par.h"
#include "platform/files.h"
#include "game_key.h"
#include "shell/startup_config.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Codes v01 to v25 are accepted in either case, and the pattern is written in lower case. Numbers
// outside that range, a missing digit, a trailing space or an empty string fall back to the v01
// set.
TEST(VolumePattern, LanguageCodesPickTheirVolumeSet) {
  const struct {
    const char* language;
    const char* pattern;
  } cases[] = {{"v05", "*.vol;*.v05"}, {"V05", "*.vol;*.v05"}, {"v25", "*.vol;*.v25"}, {"v01", "*.vol;*.v01"},
               {"v26", "*.vol;*.v01"}, {"v5", "*.vol;*.v01"},  {"en", "*.vol;*.v01"},  {"", "*.vol;*.v01"},
               {"v00", "*.vol;*.v01"}, {"v05 ", "*.vol;*.v01"}};
  for (const auto& c : cases) EXPECT_EQ(VolumePatternForLanguage(c.language), c.pattern) << c.language;
}

// Creates the folders above the file as well, so touching a volume also makes its drive's "Vol"
// folder. The content is one placeholder letter, as these tests depend only on which files exist.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// A working folder and drives d, e, z and b mapped to folders: each a CD-ROM drive unless
// named otherwise, holding in its "Vol" folder the volumes listed.
class VolumeSearch : public ::testing::Test {
 protected:
  // The search changes the folder of the whole process, so the starting one is remembered for
  // TearDown.
  void SetUp() override {
    m_here = plat::CurrentFolder();
    fs::create_directories(Work());
  }
  // The process must leave the temporary folder before m_dir is destroyed, and the drive mapping
  // must not reach the tests that follow.
  void TearDown() override {
    plat::ChangeFolder(m_here);
    unsetenv("ZEMBRA_DRIVES");
  }
  fs::path Root() const { return fs::path(m_dir.Path()); }
  fs::path Work() const { return Root() / "work"; }
  fs::path Drive(char letter) const { return Root() / (std::string("drive_") + letter); }
  // The mapping is a list of letter=kind:folder entries joined by semicolons; an earlier value is
  // overwritten.
  void MapDrives(const std::string& mapping) { setenv("ZEMBRA_DRIVES", mapping.c_str(), 1); }
  std::string CdRom(char letter) const {
    return std::string(1, letter) + "=cdrom:" + Drive(letter).string();
  }
  // ConfigureDataVolumes reports its choice by the folder it leaves the process in, so that folder
  // is the result. Expected paths go through fs::canonical, which resolves symbolic links in the
  // temporary path.
  std::string RunFromWork() {
    plat::ChangeFolder(Work().string());
    ConfigureDataVolumes();
    return plat::CurrentFolder();
  }

  testing_support::TempDir m_dir;
  std::string m_here;
};

// Drive d holds both volumes too, so staying put shows that the working folder comes first.
TEST_F(VolumeSearch, BothVolumesHereLeaveTheWorkingFolder) {
  Touch(Work() / "zembra.vol");
  Touch(Work() / "sec.vol");
  Touch(Drive('d') / "Vol" / "zembra.vol");
  Touch(Drive('d') / "Vol" / "sec.vol");
  MapDrives(CdRom('d'));
  EXPECT_EQ(RunFromWork(), fs::canonical(Work()).string());
}

// The two volumes count only as a pair: the zembra.vol found here does not keep the search from
// moving to d.
TEST_F(VolumeSearch, OneMissingVolumeSendsTheSearchToTheDrives) {
  Touch(Work() / "zembra.vol");
  Touch(Drive('d') / "Vol" / "zembra.vol");
  Touch(Drive('d') / "Vol" / "sec.vol");
  MapDrives(CdRom('d'));
  EXPECT_EQ(RunFromWork(), fs::canonical(Drive('d') / "Vol").string());
}

// Drive d is a CD-ROM drive with half the pair and c has the pair but is fixed, so e is the first
// to meet both conditions.
TEST_F(VolumeSearch, TheFirstCdRomHoldingBothWins) {
  Touch(Drive('d') / "Vol" / "zembra.vol");  // no sec.vol
  Touch(Drive('e') / "Vol" / "zembra.vol");
  Touch(Drive('e') / "Vol" / "sec.vol");
  Touch(Drive('c') / "Vol" / "zembra.vol");  // a fixed drive is passed over
  Touch(Drive('c') / "Vol" / "sec.vol");
  MapDrives("c=fixed:" + Drive('c').string() + ";" + CdRom('d') + ";" + CdRom('e'));
  EXPECT_EQ(RunFromWork(), fs::canonical(Drive('e') / "Vol").string());
}

// The "Vol" folder of z exists but is empty, so entering it does not end the search; only b holds
// the pair.
TEST_F(VolumeSearch, DriveBComesAfterZ) {
  for (char letter : {'b', 'z'}) fs::create_directories(Drive(letter) / "Vol");
  Touch(Drive('b') / "Vol" / "zembra.vol");
  Touch(Drive('b') / "Vol" / "sec.vol");
  MapDrives(CdRom('b') + ";" + CdRom('z'));
  EXPECT_EQ(RunFromWork(), fs::canonical(Drive('b') / "Vol").string());
}

// Each "Vol" folder is entered in order to look inside, and a failed search does not go back to
// the working folder.
TEST_F(VolumeSearch, NoDriveHoldingThemEndsInTheLastCdRomEntered) {
  fs::create_directories(Drive('d') / "Vol");
  fs::create_directories(Drive('e') / "Vol");
  MapDrives(CdRom('d') + ";" + CdRom('e'));
  EXPECT_EQ(RunFromWork(), fs::canonical(Drive('e') / "Vol").string());
}

// ZEMBRA_DRIVES is not set here, and the missing volumes alone do not move the process.
TEST_F(VolumeSearch, WithoutDrivesTheWorkingFolderStays) {
  EXPECT_EQ(RunFromWork(), fs::canonical(Work()).string());
}

// The stored "V07" comes out in lower case in both entries. Once the value is removed, a second
// call replaces the earlier pattern with the v01 default.
TEST(VolumePattern, BothParameterEntriesGetTheLanguagesPattern) {
  game_key::SetText("Language", "V07");
  ConfigureDataVolumes();
  EXPECT_EQ(qelCPar::DefaultGetString("Volume", "Path"), "*.vol;*.v07");
  EXPECT_EQ(qelCPar::DefaultGetString("File", "SearchPath"), "*.vol;*.v07");
  game_key::Remove("Language");
  ConfigureDataVolumes();
  EXPECT_EQ(qelCPar::DefaultGetString("Volume", "Path"), "*.vol;*.v01");
}

}  // namespace
