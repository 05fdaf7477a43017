// Ini files on disk: names as the game writes them, and files that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../unattended_boxes.h"
#include "korvel_Ini.h"
#include "test_support.h"

namespace {

// The error boxes that the code raised, read back from standard error.
std::string BoxesOf(const std::function<void()>& code) {
  testing::internal::CaptureStderr();
  code();
  return testing::internal::GetCapturedStderr();
}

TEST(IniFile, FindsTheFileWithBackslashesAndAnyCase) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.File("Data"));
  testing_support::WriteFile(dir.File("Data/Kezo.ini"), "[Kezo.Ruch.Ground]\r\nGravity = 0.5\r\n");
  qelCIni ini;
  ASSERT_EQ(ini.Open((dir.Path() + "\\DATA\\KEZO.INI").c_str()), 1);
  EXPECT_EQ(ini.GetFloat("Kezo.Ruch.Ground", "Gravity", 0.0f), 0.5f);
  EXPECT_STREQ(ini.m_Data.GetName(), (dir.Path() + "\\DATA\\KEZO.INI").c_str());

  testing_support::WriteFile(dir.File("Data/Empty.ini"), "");
  ASSERT_EQ(ini.Open(dir.File("Data/Empty.ini").c_str()), 1);
  EXPECT_EQ(ini.m_Data.GetUsed(), 0u);
}

TEST(IniFile, AFileThatCannotBeReadShowsItsErrorAndGivesNoLabels) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.File("Good.ini"), "[S]\nA=1\n");
  qelCIni ini;
  ASSERT_EQ(ini.Open(dir.File("Good.ini").c_str()), 1);

  for (const std::string& name : {dir.File("Missing.ini"), dir.Path(), std::string()}) {
    int fRead = -1;
    const std::string boxes = BoxesOf([&] { fRead = ini.Open(name.c_str()); });
    EXPECT_EQ(fRead, 0) << name;
    EXPECT_NE(boxes.find("[message box]"), std::string::npos) << name;
    EXPECT_NE(boxes.find("An error occured when accesing file for reading !"), std::string::npos) << name;
    if (!name.empty()) {
      EXPECT_NE(boxes.find("'" + name + "'"), std::string::npos) << boxes;
    }
    // The labels of the file read before are gone; lookups give defaults without a check.
    EXPECT_TRUE(unattended::FailedChecks([&] { EXPECT_EQ(ini.GetInt("S", "A", 9), 9); }).empty());
  }

  // A file larger than one value store can hold is refused before anything is read
  // (sparse, so it costs no disk).
  testing_support::WriteFile(dir.File("Huge.ini"), "");
  std::filesystem::resize_file(dir.File("Huge.ini"), 0x10000000);
  int fRead = -1;
  const std::string boxes = BoxesOf([&] { fRead = ini.Open(dir.File("Huge.ini").c_str()); });
  EXPECT_EQ(fRead, 0);
  EXPECT_NE(boxes.find("is too large (268435456 bytes)"), std::string::npos) << boxes;
}

}  // namespace
