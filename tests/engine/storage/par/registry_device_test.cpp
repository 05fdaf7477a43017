// The registry device over the registry stand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "korvel_Par.h"
#include "korvel_Tools.h"
#include "par_test_support.h"
#include "test_support.h"

using par_test::Expressions;
using par_test::Reports;

namespace {

// These tests drive the registry device directly, without a store, below a base key of their own
// in a registry file made fresh for each test. Values go in through the device and are read back
// through it, and in places also with the raw helpers or from the file's text, so that an error
// shared by writing and reading would show. Besides the result, the tests check the found flag and
// whether a check was reported, since a missing value is silent and one of the wrong type is not.
const char kBase[] = "Software\\quenvar\\RegTest\\default";

class RegistryDevice : public ::testing::Test {
 protected:
  // The raw registry value, read with the helpers.
  static std::string Text(const char* path, const char* name) {
    HKEY key = qelRegOpen(win::HKEY_CURRENT_USER, path, 0);
    char text[64] = {};
    DWORD size = sizeof text;
    int ok = qelRegGetString(key, name, text, &size);
    qelRegClose(key);
    // The marker tells a failed read from a stored empty text, which would come back as "".
    return ok ? text : "<none>";
  }

  // Must stay ahead of m_reg: members are built in this order, so the fresh file is set before the
  // device exists and outlasts it.
  par_test::FreshRegistry m_registry;
  qelCParReg m_reg{win::HKEY_CURRENT_USER, kBase};
};

TEST_F(RegistryDevice, AStringCreatesTheKeysOnTheWay) {
  EXPECT_EQ(qelRegOpen(win::HKEY_CURRENT_USER, "Software\\quenvar", 0), nullptr);
  EXPECT_EQ(m_reg.SetString("Volume", "Path", "*.vol;*.v01"), 1);
  EXPECT_EQ(Text("Software\\quenvar\\RegTest\\default\\Volume", "Path"), "*.vol;*.v01");
  int found = 0;
  // Written as Volume and Path, read in small letters: key and value names match without regard to
  // case.
  EXPECT_EQ(m_reg.GetString("volume", "path", "", &found), "*.vol;*.v01");
  EXPECT_EQ(found, 1);
  // A missing or empty section is the application key itself; an empty text is a value.
  EXPECT_EQ(m_reg.SetString(nullptr, "Top", ""), 1);
  EXPECT_EQ(m_reg.GetString("", "Top", "d", &found), "");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(m_reg.GetString("Volume", "Other", "d", &found), "d");
  EXPECT_EQ(found, 0);
}

TEST_F(RegistryDevice, NumbersAndTheirTypes) {
  int found = 0;
  ASSERT_EQ(m_reg.SetInt("Num", "Int", -5), 1);
  EXPECT_EQ(m_reg.GetInt("Num", "Int", 0, &found), -5);
  EXPECT_EQ(found, 1);
  // A number is no text.
  EXPECT_EQ(m_reg.GetString("Num", "Int", "d", &found), "d");
  EXPECT_EQ(found, 0);

  ASSERT_EQ(m_reg.SetFloat("Num", "Float", 0.25f), 1);
  EXPECT_FLOAT_EQ(m_reg.GetFloat("Num", "Float", 0, &found), 0.25f);
  // A float is kept as text with six decimals, so it can be read as a string, unlike the integer
  // above.
  EXPECT_EQ(m_reg.GetString("Num", "Float", ""), "0.250000");

  ASSERT_EQ(m_reg.SetString("Num", "Text", "12"), 1);
  // The stored type decides, not the content: "12" is text, so the integer read reports it and
  // returns the default 3.
  std::vector<par_test::Report> reports =
      Reports([&] { EXPECT_EQ(m_reg.GetInt("Num", "Text", 3, &found), 3); });
  EXPECT_EQ(found, 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].expression, "(0)");
  EXPECT_NE(reports[0].text.find("under key Num\\Text in the REGISTRY (you have requested INTEGER data type)"),
            std::string::npos)
      << reports[0].text;
  EXPECT_EQ(m_reg.GetInt("Num", "Missing", 4, &found), 4);  // missing: no report

  // A line the registry file holds in no form a reader knows is damaged data: its default
  // is taken with no report, and the line stays as it was.
  ASSERT_EQ(m_reg.SetInt("Num", "Damaged", 1), 1);
  std::string file = testing_support::ReadFile(m_registry.File());
  const std::size_t at = file.find("\"Damaged\"=dword:1\n");
  ASSERT_NE(at, std::string::npos) << file;
  // 18 is the length of the line searched for, its line end included. With the x behind the digit
  // the number is no longer readable.
  file.replace(at, 18, "\"Damaged\"=dword:1x\n");
  testing_support::WriteFile(m_registry.File() + ".edit", file);
  // The changed text is written beside the registry and renamed over it, so the path never holds a
  // half-written file.
  ASSERT_EQ(std::rename((m_registry.File() + ".edit").c_str(), m_registry.File().c_str()), 0);
  BYTE bytes[4];
  DWORD size = sizeof bytes;
  EXPECT_TRUE(Reports([&] {
                EXPECT_EQ(m_reg.GetInt("Num", "Damaged", 6, &found), 6);
                EXPECT_EQ(m_reg.GetBinary("Num", "Damaged", bytes, &size), 0);
              }).empty());
  EXPECT_EQ(found, 0);
  // A write to the same key must carry the damaged line along unchanged instead of dropping it.
  ASSERT_EQ(m_reg.SetInt("Num", "Other", 2), 1);
  EXPECT_NE(testing_support::ReadFile(m_registry.File()).find("\"Damaged\"=dword:1x\n"), std::string::npos);
}

// Only reading has the limit: 4095 characters need 4096 bytes with the terminator, so the write
// succeeds but the read returns the default.
TEST_F(RegistryDevice, LongStringsAreNotRead) {
  int found = 0;
  std::string fits(4094, 'x');  // 4095 bytes with the terminator
  ASSERT_EQ(m_reg.SetString("Long", "Fits", fits.c_str()), 1);
  EXPECT_EQ(m_reg.GetString("Long", "Fits", "", &found), fits);
  std::string tooLong(4095, 'x');
  ASSERT_EQ(m_reg.SetString("Long", "TooLong", tooLong.c_str()), 1);
  EXPECT_EQ(m_reg.GetString("Long", "TooLong", "d", &found), "d");
  EXPECT_EQ(found, 0);
}

// Two failures that differ: a buffer too small for the three bytes is silent and sets the size to
// 0, while a value stored as text is reported.
TEST_F(RegistryDevice, BinaryValues) {
  const BYTE bytes[] = {1, 2, 3};
  ASSERT_EQ(m_reg.SetBinary("Bin", "Three", bytes, sizeof bytes), 1);
  BYTE buffer[8] = {};
  DWORD size = 2;
  EXPECT_TRUE(Expressions([&] { EXPECT_EQ(m_reg.GetBinary("Bin", "Three", buffer, &size), 0); }).empty());
  EXPECT_EQ(size, 0u);
  // The failed read set the capacity to 0, so it is given anew.
  size = 3;
  EXPECT_EQ(m_reg.GetBinary("Bin", "Three", buffer, &size), 1);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(buffer[2], 3);

  m_reg.SetString("Bin", "Text", "1 2");
  size = sizeof buffer;
  std::vector<par_test::Report> reports =
      Reports([&] { EXPECT_EQ(m_reg.GetBinary("Bin", "Text", buffer, &size), 0); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].text.find("(you have requested BINARY data type)"), std::string::npos);
}

TEST_F(RegistryDevice, ExistsAsksForAKeyNotAValue) {
  m_reg.SetString("Sect", "Key", "v");
  EXPECT_EQ(m_reg.Exists("Sect", "Key"), 0);
  // Creating the key Sect\Key is the whole purpose, so its handle is closed at once. The value
  // named Key written above was not enough for Exists.
  qelRegClose(qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software\\quenvar\\RegTest\\default\\Sect\\Key"));
  EXPECT_EQ(m_reg.Exists("Sect", "Key"), 1);
}

// The null arguments choose what is deleted: none for a value, a null key for a section with the
// values still in it, both null for the application key. A key without a section is refused with a
// report.
TEST_F(RegistryDevice, DeleteValuesSectionsAndTheApplicationKey) {
  m_reg.SetString("A", "One", "1");
  m_reg.SetString("A", "Two", "2");
  EXPECT_EQ(m_reg.Delete("A", "One"), 1);
  EXPECT_EQ(Text("Software\\quenvar\\RegTest\\default\\A", "One"), "<none>");
  EXPECT_EQ(Text("Software\\quenvar\\RegTest\\default\\A", "Two"), "2");
  EXPECT_EQ(Expressions([&] { EXPECT_EQ(m_reg.Delete(nullptr, "Two"), 0); }),
            std::vector<std::string>{"lpszSection!=0||lpszKey==0"});
  EXPECT_EQ(m_reg.Delete(nullptr, nullptr), 0);  // it still has a section
  EXPECT_EQ(m_reg.Delete("A", nullptr), 1);
  // This works only now that section A is gone; the parent key RegTest stays.
  EXPECT_EQ(m_reg.Delete(nullptr, nullptr), 1);
  HKEY app = qelRegOpen(win::HKEY_CURRENT_USER, kBase, 0);
  EXPECT_EQ(app, nullptr);
  HKEY parent = qelRegOpen(win::HKEY_CURRENT_USER, "Software\\quenvar\\RegTest", 0);
  EXPECT_NE(parent, nullptr);
  qelRegClose(parent);
}

// Five reports in a fixed order: two for the unknown root and the leading backslash given to bad,
// then one for each of the three calls on m_reg. The calls on bad itself simply fail or return the
// default.
TEST_F(RegistryDevice, BadRootsAndKeysAreReportedAndHarmless) {
  std::vector<std::string> checks = Expressions([&] {
    qelCParReg bad(reinterpret_cast<HKEY>(std::uintptr_t{0x1234}), "\\Lead");
    EXPECT_EQ(bad.SetString("S", "K", "v"), 0);
    EXPECT_EQ(bad.GetString("S", "K", "d"), "d");
    EXPECT_EQ(m_reg.SetString("S", nullptr, "v"), 0);
    EXPECT_EQ(m_reg.SetString("S", "", "v"), 0);
    EXPECT_EQ(m_reg.GetString("\\S", "K", "d"), "d");
  });
  ASSERT_EQ(checks.size(), 5u);
  // Only the first 32 characters are compared, which cover the test of the first root key.
  EXPECT_EQ(checks[0].compare(0, 32, "hRootKey==(( HKEY ) 0x80000000 )"), 0) << checks[0];
  EXPECT_EQ(checks[1], "((lpszSubBaseKey!=0)? lpszSubBaseKey[0]!='\\\\': 1)");
  EXPECT_EQ(checks[2], "lpszKey!=0");
  EXPECT_EQ(checks[3], "(int)strlen(lpszKey)>0");
  EXPECT_EQ(checks[4], "lpszSection[0]!='\\\\'");

  qelCParReg users(win::HKEY_USERS, "Zembra");
  EXPECT_EQ(users.SetInt("S", "K", 9), 1);
  EXPECT_EQ(users.GetInt("S", "K", 0), 9);
}

}  // namespace
