// The ini-file device and its private-profile files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "korvel_Par.h"
#include "par_test_support.h"
#include "platform/files.h"
#include "test_support.h"

using par_test::Expressions;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Each test works on a file named after itself, so tests cannot see each other's entries in the
// shared configuration folder.
class IniDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist beforehand, because the tests write their files straight into it.
    plat::MakeFolders(par_test::ConfigFolder() + "sub");
    m_path = par_test::ConfigFolder() + "sub/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
             ".ini";
  }
  // The device over the file, named relative to the configuration folder.
  qelCParIni Device() {
    // The backslash form of m_path without its folder. Each call builds a new device, which
    // matters because the file is looked up at construction.
    std::string name = std::string("sub\\") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
    return qelCParIni(name.c_str(), 0);
  }
  std::string m_path;
};

TEST_F(IniDevice, WithoutAFileNothingIsFoundAndNothingWritten) {
  qelCParIni ini = Device();
  int found = 1;
  EXPECT_EQ(ini.GetString("S", "K", "d", &found), "d");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ini.SetString("S", "K", "v"), 0);
  // Without a file, deleting fails just as writing does. With a file, deleting something absent
  // succeeds, as a later test shows.
  EXPECT_EQ(ini.Delete("S", nullptr), 0);
  EXPECT_FALSE(plat::FileExists(m_path));  // never created
  std::string name = "sub\\" + std::string("Missing.ini");
  // The second argument says that the file must exist: construction reports when it has found no
  // file to read and none to write.
  EXPECT_EQ(Expressions([&] { qelCParIni must(name.c_str(), 1); }),
            std::vector<std::string>{"m_szReadFileName.GetLength()>0||m_szWriteFileName.GetLength()>0"});
  // A file made after the device is not used by it.
  WriteFile(m_path, "[S]\nK=v\n");
  // The first device settled on having no file and keeps to that, while a new one finds the file.
  EXPECT_EQ(ini.GetString("S", "K", "d"), "d");
  EXPECT_EQ(Device().GetString("S", "K", "d"), "v");
}

TEST_F(IniDevice, EveryTypeRoundTripsAsText) {
  // An empty file is enough for the device to write to. It would not create one itself.
  WriteFile(m_path, "");
  qelCParIni ini = Device();
  const BYTE bytes[] = {1, 171};
  EXPECT_EQ(ini.SetString("Text", "Name", "Zembra one"), 1);
  EXPECT_EQ(ini.SetInt("Numbers", "Int", -42), 1);
  EXPECT_EQ(ini.SetFloat("Numbers", "Float", 0.25f), 1);
  EXPECT_EQ(ini.SetBinary("Numbers", "Bytes", bytes, sizeof bytes), 1);
  // Sections appear in the order of their first write. Floats get six decimals and bytes two hex
  // digits with a blank after each, so 171 is written as "0xab ".
  EXPECT_EQ(ReadFile(m_path), "[Text]\nName=Zembra one\n[Numbers]\nInt=-42\nFloat=0.250000\nBytes=0x01 0xab \n");
  EXPECT_EQ(ini.GetString("TEXT", "name", ""), "Zembra one");
  EXPECT_EQ(ini.GetInt("Numbers", "Int", 0), -42);
  EXPECT_FLOAT_EQ(ini.GetFloat("Numbers", "Float", 0), 0.25f);
  BYTE back[4];
  DWORD size = sizeof back;
  ASSERT_EQ(ini.GetBinary("Numbers", "Bytes", back, &size), 1);
  EXPECT_EQ(std::vector<BYTE>(back, back + size), (std::vector<BYTE>{1, 171}));
  EXPECT_EQ(ini.Exists("Numbers", "int"), 1);
  EXPECT_EQ(ini.SetString("Numbers", "Int", "7"), 1);  // replaced in its line
  // The new value takes the place of the old one, and the lines around it do not move.
  EXPECT_EQ(ReadFile(m_path), "[Text]\nName=Zembra one\n[Numbers]\nInt=7\nFloat=0.250000\nBytes=0x01 0xab \n");
}

TEST_F(IniDevice, ReadsFilesWrittenByHand) {
  WriteFile(m_path,
            "; settings\r\n"
            "Stray=before any section\r\n"
            "  [ Sect ]  \r\n"
            "  Key  =  spaced value  \r\n"
            "Empty=\r\n"
            "Quoted=\" a b \"\r\n"
            ";Commented=1\r\n"
            "NoEquals\r\n"
            "Key=second\r\n"
            "\r\n"
            "[Other]\r\n"
            "Last=1\r\n");
  qelCParIni ini = Device();
  int found = 0;
  // Blanks around the section, key and value are dropped, and the first "Key" wins over the later
  // "Key=second".
  EXPECT_EQ(ini.GetString("sect", "KEY", "", &found), "spaced value");
  // Quotes around a value protect its outer blanks and are removed when it is read.
  EXPECT_EQ(ini.GetString("Sect", "Quoted", ""), " a b ");
  EXPECT_EQ(ini.GetString("Sect", "Empty", "d", &found), "d");  // an empty value counts as missing
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ini.Exists("Sect", "Commented"), 0);
  EXPECT_EQ(ini.Exists("Sect", "NoEquals"), 0);
  // An entry above the first section header belongs to no section, and a section ends at the next
  // header, so neither "Stray" nor "Last" is seen in "Sect".
  EXPECT_EQ(ini.Exists("Sect", "Stray"), 0);
  EXPECT_EQ(ini.Exists("Sect", "Last"), 0);

  // A new entry follows the section's last one; the file keeps its line ends.
  EXPECT_EQ(ini.SetString("Sect", "Added", "x"), 1);
  EXPECT_EQ(ini.SetString("New", "K", "y"), 1);
  // "Added" goes behind "Key=second" but before the blank line, which keeps the gap between the
  // sections. The unknown section is put at the end, and the new lines end in CR LF like the old
  // ones.
  EXPECT_EQ(ReadFile(m_path),
            "; settings\r\nStray=before any section\r\n  [ Sect ]  \r\n  Key  =  spaced value  \r\nEmpty=\r\n"
            "Quoted=\" a b \"\r\n;Commented=1\r\nNoEquals\r\nKey=second\r\nAdded=x\r\n\r\n[Other]\r\nLast=1\r\n"
            "[New]\r\nK=y\r\n");
}

TEST_F(IniDevice, DeletesEntriesAndSections) {
  WriteFile(m_path, "[A]\nOne=1\nTwo=2\n[B]\nThree=3");
  qelCParIni ini = Device();
  EXPECT_EQ(ini.SetString("B", "Four", "4"), 1);  // the last line gets its line end first
  EXPECT_EQ(ReadFile(m_path), "[A]\nOne=1\nTwo=2\n[B]\nThree=3\nFour=4\n");
  EXPECT_EQ(ini.Delete("A", "One"), 1);
  EXPECT_EQ(ini.Delete("B", nullptr), 1);
  EXPECT_EQ(ini.Delete("Nowhere", "X"), 1);
  // Deleting with a null key removes the header and all entries of B, including the one just
  // added. The unknown section counted as deleted and changed nothing.
  EXPECT_EQ(ReadFile(m_path), "[A]\nTwo=2\n");
  // Only the key may be null. A null section is reported and refused, so it cannot be taken as a
  // request to clear the file.
  EXPECT_EQ(Expressions([&] { EXPECT_EQ(ini.Delete(nullptr, "Two"), 0); }),
            std::vector<std::string>{"lpszSection!=0"});
}

TEST_F(IniDevice, TextsThatWouldBreakTheFileAreRefused) {
  WriteFile(m_path, "[A]\nK=1\n");
  qelCParIni ini = Device();
  // Each of these would read back as something else: a line break starts a new line, '=' ends the
  // key early, ']' ends the section name early and a leading '[' looks like a header.
  EXPECT_EQ(ini.SetString("A", "K", "two\nlines"), 0);
  EXPECT_EQ(ini.SetString("A", "K=", "v"), 0);
  EXPECT_EQ(ini.SetString("A]", "K", "v"), 0);
  EXPECT_EQ(ini.SetString("A", "[K", "v"), 0);
  EXPECT_EQ(ReadFile(m_path), "[A]\nK=1\n");
}

TEST_F(IniDevice, AbsoluteNamesAndTheReadOnlyForm) {
  std::string path = par_test::Folder() + "/elsewhere.ini";
  WriteFile(path, "[S]\nK=5\n");
  qelCParIni absolute(path.c_str(), 0);
  EXPECT_EQ(absolute.GetInt("S", "K", 0), 5);
  EXPECT_EQ(absolute.SetInt("S", "K", 6), 1);
  // The same device returns its own write at once, so it does not go on serving the old value.
  EXPECT_EQ(absolute.GetInt("S", "K", 0), 6);

  // "<sub-name>\<name>" without extension, read only.
  std::string own = par_test::ConfigFolder() + qelCPar::GetApplicationSubName() + "/" + qelCPar::GetApplicationName();
  plat::MakeFolders(par_test::ConfigFolder() + qelCPar::GetApplicationSubName());
  WriteFile(own, "[S]\nK=8\n");
  qelCParIni readOnly;
  EXPECT_EQ(readOnly.GetInt("S", "K", 0), 8);
  // This file is named after the application and not after the test, so it is removed to keep
  // other devices without arguments from finding it.
  std::remove(own.c_str());
}

// A relative name is looked for in the working folder first, then in the
// configuration folder.
TEST_F(IniDevice, WorkingFolderComesBeforeTheConfigurationFolder) {
  WriteFile(m_path, "[S]\nK=config\n");
  std::string working = par_test::Folder() + "/working";
  plat::MakeFolders(working + "/sub");
  std::string here = working + "/sub/WorkingFolderComesBeforeTheConfigurationFolder.ini";
  // The working folder belongs to the whole process, so it is saved here and restored at the end
  // for the tests that follow.
  const std::string before = plat::CurrentFolder();
  ASSERT_EQ(::chdir(working.c_str()), 0);
  // The working folder has the subfolder but no file yet, so the search goes on to the
  // configuration folder.
  EXPECT_EQ(Device().GetString("S", "K", "d"), "config");
  WriteFile(here, "[S]\nK=working\n");
  {
    // A new device is needed to notice the file just made. It also writes to the file it reads
    // from, so the configuration copy stays as it was.
    qelCParIni ini = Device();
    EXPECT_EQ(ini.GetString("S", "K", "d"), "working");
    EXPECT_EQ(ini.SetString("S", "K", "written"), 1);
  }
  EXPECT_NE(ReadFile(here).find("K=written"), std::string::npos);
  EXPECT_EQ(ReadFile(m_path), "[S]\nK=config\n");
  ASSERT_EQ(::chdir(before.c_str()), 0);
}

// A file that cannot be replaced whole (here its temporary file's name would be too
// long for the folder) is never truncated and rewritten in place: the write is refused.
TEST_F(IniDevice, FileThatCannotBeReplacedWholeIsNotRewrittenInPlace) {
  // The name has 245 characters, within the usual limit of 255 bytes for one name, but a temporary
  // name with a longer addition no longer fits.
  std::string path = par_test::Folder() + "/" + std::string(241, 'x') + ".ini";
  WriteFile(path, "[S]\nK=5\n");
  qelCParIni ini(path.c_str(), 0);
  EXPECT_EQ(ini.SetInt("S", "K", 6), 0);
  EXPECT_EQ(ReadFile(path), "[S]\nK=5\n");
  // The device must not remember the refused 6 either: it still reads what is in the file.
  EXPECT_EQ(ini.GetInt("S", "K", 0), 5);
  std::remove(path.c_str());
}

}  // namespace
