/*
 * Covers helpers that stand in for Windows services: the list of removable programs, the restart
 * request, resource strings and the universal palette. The program list is kept in the registry,
 * so its fixture switches to a private registry file and the test reads an entry back through the
 * registry helpers. The failure cases are judged by what reaches stderr or the log as well as by
 * the return value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

class RemovablePrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = std::getenv("ZEMBRA_REGISTRY");
    setenv("ZEMBRA_REGISTRY", m_dir.File("registry").c_str(), 1);
  }
  void TearDown() override { setenv("ZEMBRA_REGISTRY", m_saved.c_str(), 1); }
  TempDir m_dir;
  std::string m_saved;
};

TEST_F(RemovablePrograms, AddFindReadAndRemoveAnEntry) {
  // A list that was never written holds nothing.
  EXPECT_EQ(qelIsAddRemProg("Zembra"), 0);
  // Removing an entry that isn't there counts as success; only a null name gives 0 in this test.
  EXPECT_EQ(qelRemoveAddRemProg("Zembra"), 1);

  ASSERT_EQ(qelAddAddRemProg("Zembra", "Zembra Game", "/opt/zembra/uninstall --all"), 1);
  EXPECT_EQ(qelIsAddRemProg("ZEMBRA"), 1);
  EXPECT_EQ(qelIsAddRemProg("Other"), 0);
  EXPECT_EQ(qelRemoveAddRemProg("Other"), 1);

  // The first argument of the add call becomes the key's name, and the other two are stored as its
  // DisplayName and UninstallString.
  HKEY entry = qelRegOpen(win::HKEY_LOCAL_MACHINE,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zembra", 0);
  ASSERT_NE(entry, nullptr);
  char text[64];
  DWORD size = sizeof text;
  ASSERT_TRUE(qelRegGetString(entry, "DisplayName", text, &size));
  EXPECT_STREQ(text, "Zembra Game");
  size = sizeof text;
  ASSERT_TRUE(qelRegGetString(entry, "UninstallString", text, &size));
  EXPECT_STREQ(text, "/opt/zembra/uninstall --all");
  qelRegClose(entry);

  EXPECT_EQ(qelRemoveAddRemProg("zembra"), 1);
  EXPECT_EQ(qelIsAddRemProg("Zembra"), 0);

  EXPECT_EQ(qelAddAddRemProg("", "x", "y"), 0);
  EXPECT_EQ(qelAddAddRemProg("Zembra", nullptr, "y"), 0);
  EXPECT_EQ(qelIsAddRemProg(nullptr), 0);
  EXPECT_EQ(qelRemoveAddRemProg(nullptr), 0);
}

TEST(RestartWindows, TakesTheFailurePathWithItsMessage) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(qelRestartWindows(nullptr, 104), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ERROR!\nUnable to restart Windows"), std::string::npos) << err;
}

TEST(ResourceStrings, KnownIdsGiveTheirTextUnknownOnesAFailedCheck) {
  EXPECT_EQ(qelRStr(109), "Abort program execution");
  EXPECT_EQ(qelRStr(127), "Save bug report to disk");
  // The check failure is answered "ignore" here, so the call goes on and gives "".
  testing::internal::CaptureStderr();
  EXPECT_EQ(qelRStr(113), "");
  // Capturing only keeps the check's output off the console. The text is dropped, and the log is
  // searched instead.
  testing::internal::GetCapturedStderr();
  EXPECT_NE(ReadFile(qelGetLogName()).find("bRes==1"), std::string::npos);
}

TEST(UniversalPalette, GreyRampAndColourCubeBetweenBlackEnds) {
  plat::Palette palette;
  ASSERT_EQ(qelCreateUniversalPalette(&palette), 1);
  win::PALETTEENTRY e[256];
  ASSERT_EQ(palette.GetEntries(0, 256, e), 256u);
  // Joins the four parts into one text, so a mismatch shows the whole entry.
  auto rgb = [&](int i) {
    return std::to_string(e[i].peRed) + "," + std::to_string(e[i].peGreen) + "," +
           std::to_string(e[i].peBlue) + "," + std::to_string(e[i].peFlags);
  };
  // Greys fill 10 to 29 and the colour cube 30 to 245, at 30 + red + 6 * green + 36 * blue with
  // levels 0 to 5. The tested levels fit level * 256 / 6 rounded down: the last row, with levels
  // 5, 2 and 3, is index 155 and gives 213, 85, 128.
  struct Case {
    int index;
    const char* colour;
  } cases[] = {
      {0, "0,0,0,0"},
      {9, "0,0,0,0"},
      {10, "0,0,0,0"},
      {11, "12,13,12,0"},
      {29, "243,252,243,0"},
      {30, "0,0,0,0"},
      {31, "42,0,0,0"},
      {36, "0,42,0,0"},
      {66, "0,0,42,0"},
      {245, "213,213,213,0"},
      {246, "0,0,0,0"},
      {255, "0,0,0,0"},
      {30 + 5 + 6 * 2 + 36 * 3, "213,85,128,0"},
  };
  for (const Case& c : cases) EXPECT_EQ(rgb(c.index), c.colour) << c.index;

  EXPECT_EQ(qelCreateUniversalPalette(&palette), 0);  // it holds a palette already
  EXPECT_EQ(qelCreateUniversalPalette(nullptr), 0);
}

}  // namespace
