// The ini syntax: sections, keys, comments, line ends, duplicates and the
// life cycle of one reader.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "../unattended_boxes.h"
#include "korvel_Ini.h"

namespace {

using Checks = std::vector<std::string>;
using unattended::FailedChecks;

// Parses text handed over without a terminating zero, so that reading past its end shows.
int Parse(qelCIni& ini, const std::string& text) {
  std::vector<char> bytes(text.begin(), text.end());
  return ini.OpenFromMemory("test.ini", bytes.data(), static_cast<DWORD>(bytes.size()));
}

std::optional<std::string> Value(qelCIni& ini, LPCSTR section, LPCSTR key) {
  LPCSTR value = ini._GetString(section, key);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(Ini, ReadsSectionsKeysAndComments) {
  qelCIni ini;
  ASSERT_EQ(Parse(ini,
                  "; tuning of the hero\n"
                  "Version = 3\n"
                  "   \t\n"
                  "[Kezo.Ruch.Ground]\n"
                  "Gravity = 0.5\n"
                  "Speed=3 ; was 4\n"
                  "#Speed=4\n"
                  "RandomOrder\n"
                  "Lonely =\n"
                  "Blank =  \v \n"
                  "\tTabbed\t=\t x y \t\n"
                  "Text = a # b\n"
                  "Sum = 1 = 2\n"
                  "= nameless\n"
                  "[ Intro ]\n"
                  "Delay = 10\n"
                  "[]\n"
                  "Empty = e\n"),
            1);
  struct Case {
    LPCSTR section, key;
    std::optional<std::string> value;
  } cases[] = {
      {"", "Version", "3"},
      {nullptr, "Version", "3"},  // keys before any section have the empty section
      {"Kezo.Ruch.Ground", "Gravity", "0.5"},
      {"kezo.ruch.ground", "SPEED", "3"},  // labels compare without case
      {"Kezo.Ruch.Ground", "#Speed", std::nullopt},
      {"Kezo.Ruch.Ground", "RandomOrder", "1"},
      {"Kezo.Ruch.Ground", "Lonely", "1"},
      {"Kezo.Ruch.Ground", "Blank", "1"},
      {"Kezo.Ruch.Ground", "Tabbed", "x y"},
      {"Kezo.Ruch.Ground", "Text", "a"},
      {"Kezo.Ruch.Ground", "Sum", "1 = 2"},  // only the first '=' assigns
      {" Intro ", "Delay", "10"},            // the section name keeps its spaces
      {"Intro", "Delay", std::nullopt},
      {"", "Empty", "e"},
      {"Kezo", "Ruch.Ground.Speed", "3"},  // a label is only the joined text
      {"Kezo.Ruch.Ground", nullptr, "nameless"},  // a null key: the label ends in the separator
      {"Kezo.Ruch.Ground", "", "nameless"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Value(ini, c.section, c.key), c.value) << (c.section ? c.section : "(null)") << " / "
                                                     << (c.key ? c.key : "(null)");
  EXPECT_EQ(ini.GetSeparator(), '.');
}

TEST(Ini, KeepsTheFirstOfTwoEqualLabelsAndSaysSo) {
  qelCIni ini;
  ASSERT_EQ(Parse(ini, "[Kezo]\nSpeed=3\nJump=1\nSPEED=5\n[kezo]\nspeed=6\n"), 1);
  EXPECT_EQ(Value(ini, "Kezo", "Speed"), "3");
  EXPECT_EQ(ini.m_Data.GetUsed(), 2u);
  const std::string log = unattended::LogText();
  EXPECT_NE(log.find("...skipping duplicate label Kezo.SPEED"), std::string::npos);
  EXPECT_NE(log.find("...skipping duplicate label kezo.speed"), std::string::npos);
}

TEST(Ini, LineEndsAndTheEndOfTheText) {
  qelCIni crlf, lf;
  ASSERT_EQ(Parse(crlf, "[S]\r\nA=1\r\nB = two words \r\nC=3\r\r\n"), 1);
  ASSERT_EQ(Parse(lf, "[S]\nA=1\nB = two words \nC=3\n"), 1);
  for (LPCSTR key : {"A", "B", "C"}) EXPECT_EQ(Value(crlf, "S", key), Value(lf, "S", key)) << key;
  EXPECT_EQ(Value(crlf, "S", "B"), "two words");

  qelCIni ini;
  // A carriage return inside a line is dropped too; 0x1A ends the text.
  ASSERT_EQ(Parse(ini, "[S]\nD=4\r5\nE=1\x1A\nF=2\n"), 1);
  EXPECT_EQ(Value(ini, "S", "D"), "45");
  EXPECT_EQ(Value(ini, "S", "E"), "1");
  EXPECT_FALSE(ini.Exists("S", "F"));

  // A zero byte ends the name or value it stands in, not the text: as in the
  // parameter store's ini files. A byte-order mark is no part of the first label.
  ASSERT_EQ(Parse(ini, std::string("\xEF\xBB\xBF[S\0x]\nG=7\0H=8\nI\0j=9\n\0K=1\nL=2\n", 32)), 1);
  EXPECT_EQ(Value(ini, "S", "G"), "7");
  EXPECT_EQ(Value(ini, "S", "I"), "9");
  EXPECT_EQ(Value(ini, "S", "L"), "2");
  EXPECT_FALSE(ini.Exists("S", "H"));
  EXPECT_FALSE(ini.Exists("S", "K"));
  EXPECT_EQ(ini.m_Data.GetUsed(), 4u);  // with the empty key of "\0K=1"
  ASSERT_EQ(Parse(ini, "[S]\nLast = 9"), 1);
  EXPECT_EQ(Value(ini, "S", "Last"), "9");
  ASSERT_EQ(Parse(ini, "[Cut"), 1);
  EXPECT_EQ(Value(ini, "", "[Cut"), "1");
  ASSERT_EQ(Parse(ini, ""), 1);
  EXPECT_EQ(ini.m_Data.GetUsed(), 0u);
}

TEST(Ini, SyntaxCharactersComeFromTheConstructor) {
  qelCIni ini('/', ':', '<', '>');
  ASSERT_EQ(Parse(ini, "<Sound>\nVolume : 80\n[Other]\nPan=5\n"), 1);
  EXPECT_EQ(ini.GetSeparator(), '/');
  EXPECT_EQ(Value(ini, "Sound", "Volume"), "80");
  EXPECT_EQ(Value(ini, "Sound", "[Other]"), "1");
  EXPECT_EQ(Value(ini, "Sound", "Pan=5"), "1");

  // With the same character for both brackets, a line of that one character is a key.
  qelCIni bars('.', '=', '|', '|');
  ASSERT_EQ(Parse(bars, "|\nk=1\n|A|\nk=2\n"), 1);
  EXPECT_EQ(Value(bars, "", "|"), "1");
  EXPECT_EQ(Value(bars, "", "k"), "1");
  EXPECT_EQ(Value(bars, "A", "k"), "2");
}

TEST(Ini, OpenReplacesLabelsAndCloseDropsEverything) {
  qelCIni ini;
  EXPECT_EQ(FailedChecks([&] { EXPECT_EQ(ini.GetInt("S", "A", 7), 7); }), Checks{"m_lpLabelArray!=0"});

  ASSERT_EQ(Parse(ini, "[S]\nA=1\n"), 1);
  LPCSTR first = ini._GetString("S", "A");
  ASSERT_NE(first, nullptr);
  const DWORD dwFirstSize = ini.m_DataStack.GetSize();
  ASSERT_EQ(Parse(ini, "[S]\nB=2\n"), 1);
  EXPECT_FALSE(ini.Exists("S", "A"));
  EXPECT_EQ(Value(ini, "S", "B"), "2");
  // The first file's values stay in the store until Close.
  EXPECT_EQ(ini.m_DataStack.GetSize(), dwFirstSize + 2);
  EXPECT_EQ(ini.m_DataStack.GetCount(), 2u);

  ini.Close();
  EXPECT_EQ(ini.m_DataStack.GetSize(), 0u);
  EXPECT_EQ(ini.m_DataStack.GetCount(), 0u);
  BOOL fFound = 1;
  EXPECT_EQ(FailedChecks([&] { EXPECT_EQ(ini.GetString("S", "B", "none", &fFound), "none"); }),
            Checks{"m_lpLabelArray!=0"});
  EXPECT_FALSE(fFound);

  ASSERT_EQ(Parse(ini, "[S]\nC=3\n"), 1);
  EXPECT_EQ(Value(ini, "S", "C"), "3");
  EXPECT_EQ(ini.m_DataStack.GetSize(), 2u);
}

// Past the table's limit the file is in error, reported in the log: no check box (which
// ends an unattended program), and the labels read so far are kept.
TEST(Ini, LabelsBeyondTheTableLimitAreAnErrorOfTheFileKeepingTheFirst) {
  std::string text = "[S]\n";
  for (int i = 0; i < 65537; ++i) text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  qelCIni ini;
  int fRead = 0;
  EXPECT_EQ(FailedChecks([&] { fRead = Parse(ini, text); }), Checks{});
  EXPECT_EQ(fRead, 1);
  EXPECT_EQ(ini.m_Data.GetUsed(), 65535u);
  EXPECT_EQ(ini.GetInt("S", "K65534", -1), 65534);
  EXPECT_FALSE(ini.Exists("S", "K65535"));
  EXPECT_FALSE(ini.Exists("S", "K65536"));
  EXPECT_NE(unattended::LogText().find(": 2 labels could not be stored"), std::string::npos);
}

}  // namespace
