/*
 * Exercises the registry helpers on a private registry file that the fixture names through
 * ZEMBRA_REGISTRY, so each test of the fixture starts without stored values. Keys are reached by
 * nested calls in which the outer call closes the handle it gets from the inner one, leaving the
 * caller a single handle to close. Values are then written, read and deleted through that handle.
 * One test uses two separate processes to show that values reach the file, and another writes the
 * file by hand to feed in values the setters would not produce.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "korvel_Tools.h"
#include "test_support.h"

QEL_API void qeliDiagReadSettings();
QEL_API void qeliDiagSetOutput(LPCSTR kinds, int layout);

using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

class RegistryTools : public ::testing::Test {
 protected:
  void SetUp() override {
    m_file = m_dir.File("registry");
    // The variable must be set before the fixture runs, because a std::string can't be assigned
    // from the null that getenv gives for a missing one.
    m_saved = std::getenv("ZEMBRA_REGISTRY");
    setenv("ZEMBRA_REGISTRY", m_file.c_str(), 1);
  }
  // Runs before m_dir is destroyed, so the variable no longer names a file in that folder when it
  // goes.
  void TearDown() override { setenv("ZEMBRA_REGISTRY", m_saved.c_str(), 1); }

  // Software\Tools, created; the caller closes it.
  HKEY ToolsKey() { return qelRegOpenCreate(qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software"), "Tools"); }

  TempDir m_dir;
  std::string m_file;
  std::string m_saved;
};

TEST_F(RegistryTools, ValuesSurviveTheProcessThatWroteThem) {
  std::map<std::string, std::string> env{{"ZEMBRA_REGISTRY", m_file}};
  ASSERT_EQ(RunProgram("tools_registry_roundtrip", {"write"}, env).exitCode, 0);
  auto r = RunProgram("tools_registry_roundtrip", {"read"}, env);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The text has 16 characters, so its size with the terminator is 17. The reader's second buffer
  // holds 16 bytes, one too few, which gives short=0 and leaves its filler untouched.
  EXPECT_NE(
      r.output.find("Name=[Zembra \"one\"\\two] size=17 Count=FFFFFFFE Blob=007F80FF short=0 untouched=1"),
      std::string::npos)
      << r.output;
}

TEST_F(RegistryTools, ChainedOpeningCreatesLevelByLevelAndOpenFindsOnlyWhatExists) {
  // Nothing has been created yet, so the chain must end in null whichever level is missing.
  EXPECT_EQ(qelRegOpen(qelRegOpen(win::HKEY_CURRENT_USER, "Software", 0), "Tools", 0), nullptr);
  HKEY key = ToolsKey();
  ASSERT_NE(key, nullptr);
  qelRegClose(key);
  // Opened in another case; the intermediate handle is closed by the second call.
  key = qelRegOpen(qelRegOpen(win::HKEY_CURRENT_USER, "SOFTWARE", 0), "tools", 1);
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(qelRegSetInt(key, "n", 3));
  qelRegClose(key);

  // Bad arguments give no key; a given parent is closed all the same.
  EXPECT_EQ(qelRegOpenCreate(nullptr, "Software"), nullptr);
  EXPECT_EQ(qelRegOpenCreate(qelRegOpen(win::HKEY_CURRENT_USER, "Software", 0), ""), nullptr);
  EXPECT_EQ(qelRegOpen(qelRegOpen(win::HKEY_CURRENT_USER, "Software", 0), nullptr, 0), nullptr);
  EXPECT_EQ(qelRegOpen(qelRegOpen(win::HKEY_CURRENT_USER, "Software", 0), "Missing", 0), nullptr);
}

TEST_F(RegistryTools, TextIsStoredTerminatedAndReadOnlyWhenItFits) {
  HKEY key = ToolsKey();
  ASSERT_TRUE(qelRegSetString(key, "Text", "0123456789"));
  // With a null buffer the size going in doesn't matter: 0 still succeeds and comes back as the
  // size needed.
  DWORD size = 0;
  ASSERT_TRUE(qelRegGetString(key, "Text", nullptr, &size));
  EXPECT_EQ(size, 11u);  // the text and its terminator

  char buf[16];
  std::memset(buf, '#', sizeof buf);
  size = 10;
  EXPECT_FALSE(qelRegGetString(key, "Text", buf, &size));
  // A refused read doesn't raise the size to the 11 bytes needed. A caller learns that number by
  // asking with a null buffer.
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(std::string(buf, sizeof buf), std::string(16, '#'));
  size = 11;
  ASSERT_TRUE(qelRegGetString(key, "Text", buf, &size));
  EXPECT_EQ(size, 11u);
  EXPECT_STREQ(buf, "0123456789");
  // The first byte after the terminator, which must keep its filler.
  EXPECT_EQ(buf[11], '#');

  // A buffer whose size is not given is never written.
  std::memset(buf, '#', sizeof buf);
  EXPECT_FALSE(qelRegGetString(key, "Text", buf, nullptr));
  EXPECT_EQ(buf[0], '#');
  // Neither buffer nor size: does the value exist?
  EXPECT_TRUE(qelRegGetString(key, "Text", nullptr, nullptr));
  EXPECT_FALSE(qelRegGetString(key, "Other", nullptr, nullptr));
  qelRegClose(key);
}

TEST_F(RegistryTools, ValuesFromAHandEditedFileAreCheckedForTypeAndSize) {
  // Must be written before the key is opened. "Raw" is text stored as the three bytes of "abc"
  // without a terminator, and "Short" is a number with two bytes instead of four.
  WriteFile(m_file,
            "zembra-registry 1\n"
            "[HKEY_CURRENT_USER\\Software\\Tools]\n"
            "\"Raw\"=hex(1):616263\n"
            "\"Short\"=hex(4):0102\n"
            "\"Number\"=dword:5\n");
  HKEY key = qelRegOpen(qelRegOpen(win::HKEY_CURRENT_USER, "Software", 0), "Tools", 0);
  ASSERT_NE(key, nullptr);
  char text[4] = {'#', '#', '#', '#'};
  DWORD size = 3;
  EXPECT_FALSE(qelRegGetString(key, "Raw", text, &size));  // no room for the terminator
  // Three stored bytes and the terminator added on reading fill the buffer exactly.
  size = 4;
  ASSERT_TRUE(qelRegGetString(key, "Raw", text, &size));
  EXPECT_STREQ(text, "abc");

  // A start value other than 0 shows that failed reads leave the variable alone.
  DWORD value = 77;
  EXPECT_FALSE(qelRegGetInt(key, "Short", &value));  // not 4 bytes
  EXPECT_FALSE(qelRegGetInt(key, "Raw", &value));    // not a number
  EXPECT_EQ(value, 77u);
  // The size is input and output at once, so it is set again before the next read.
  size = sizeof text;
  EXPECT_FALSE(qelRegGetString(key, "Number", text, &size));
  EXPECT_TRUE(qelRegGetInt(key, "Number", &value));
  EXPECT_EQ(value, 5u);
  qelRegClose(key);
}

TEST_F(RegistryTools, WritesAndDeletesRefuseBadArguments) {
  HKEY key = ToolsKey();
  // A valid address, so the zero length is the only reason for the refusal below.
  const BYTE byte = 1;
  EXPECT_FALSE(qelRegSetString(key, "Empty", ""));
  EXPECT_FALSE(qelRegSetString(key, "Null", nullptr));
  EXPECT_FALSE(qelRegSetBinary(key, "Zero", &byte, 0));
  EXPECT_FALSE(qelRegSetInt(key, "", 1));
  EXPECT_FALSE(qelRegSetInt(nullptr, "n", 1));
  EXPECT_FALSE(qeliRegSetData(key, "n", nullptr, 4, win::REG_DWORD));

  ASSERT_TRUE(qelRegSetInt(key, "n", 1));
  // Names are matched without regard to case, so "N" removes "n" and the second delete finds
  // nothing to remove.
  EXPECT_TRUE(qelRegDeleteVar(key, "N"));
  EXPECT_FALSE(qelRegDeleteVar(key, "n"));
  EXPECT_FALSE(qelRegDeleteVar(key, ""));
  HKEY child = qelRegOpenCreate(qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software\\Tools"), "Child");
  ASSERT_NE(child, nullptr);
  qelRegClose(child);
  EXPECT_TRUE(qelRegDeleteKey(key, "child"));
  EXPECT_FALSE(qelRegDeleteKey(key, "child"));
  EXPECT_FALSE(qelRegDeleteKey(nullptr, "child"));
  qelRegClose(key);
}

TEST_F(RegistryTools, DiagnosticsSettingsKeysAreCreatedLevelByLevel) {
  // Reading the settings also creates their keys. It has to happen after SetUp has switched the
  // registry file, or the keys would land in another one.
  qeliDiagReadSettings();
  qeliDiagSetOutput("", 0);  // back to the state without a debugger
  for (const char* leaf : {"Memory", "OutputWindow"}) {
    std::string path = std::string("Software\\quenvar\\Tessamon\\Diagnostics\\") + leaf;
    HKEY key = qelRegOpen(win::HKEY_CURRENT_USER, path.c_str(), 0);
    EXPECT_NE(key, nullptr) << leaf;
    qelRegClose(key);
  }
}

}  // namespace
