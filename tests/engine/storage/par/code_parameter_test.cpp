// Code parameter declarations and the two devices that read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel_Par.h"
#include "par_test_support.h"

using par_test::Expressions;
using par_test::Reports;

namespace {

// These objects enter a list shared by the whole program while statics are built, before any test
// runs. A null text means that the value is the number. Otherwise the text is the value and the
// number is not used in these tests.
qelCODEPARAMETER(g_first, "CodeTest", "Twice", "first", 0.0, qelCCodeParameter::CP_DEFAULT);
qelCODEPARAMETER(g_second, "CodeTest", "Twice", "second", 0.0, qelCCodeParameter::CP_DEFAULT);
qelCODEPARAMETER(g_number, "CodeTest", "Number", nullptr, 2.5, qelCCodeParameter::CP_OVERRIDE);
qelCODEPARAMETER(g_zero, "CodeTest", "Zero", nullptr, 0.0, qelCCodeParameter::CP_OVERRIDE);
// Sign, many digits and a three-digit exponent together make the text too long for full precision.
qelCODEPARAMETER(g_tiny, "CodeTest", "Tiny", nullptr, -1.2345678901234567e-300, qelCCodeParameter::CP_OVERRIDE);
qelCODEPARAMETER(g_bytes, "CodeTest", "Bytes", "1,2,0x30", 0.0, qelCCodeParameter::CP_DEFAULT);

TEST(CodeParameters, TheEngineDeclaresTheVolumePatternAndNamesMatchInAnyCase) {
  qelCParCode defaults(qelCCodeParameter::CP_DEFAULT);
  int found = 0;
  EXPECT_EQ(defaults.GetString("volume", "PATH", "none", &found), "*.vol;*.exe");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(defaults.Exists("VOLUME", "path"), 1);
}

TEST(CodeParameters, EachDeviceSeesOnlyItsOwnType) {
  qelCParCode defaults(qelCCodeParameter::CP_DEFAULT);
  qelCParCode overrides(qelCCodeParameter::CP_OVERRIDE);
  // Starts at 1 so that a miss has to write the 0 itself. Other tests here use the same trick.
  int found = 1;
  EXPECT_EQ(overrides.GetString("Volume", "Path", "none", &found), "none");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(defaults.GetString("CodeTest", "Number", "none", &found), "none");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(overrides.Exists("CodeTest", "Number"), 1);
  EXPECT_EQ(defaults.Exists("CodeTest", "Number"), 0);
}

TEST(CodeParameters, TheLaterDeclarationHidesTheEarlier) {
  qelCParCode defaults(qelCCodeParameter::CP_DEFAULT);
  EXPECT_EQ(defaults.GetString("CodeTest", "Twice", ""), "second");
  // The list runs newest first.
  const qelCCodeParameter* p = qelCCodeParameter::Walk(nullptr);
  while (p && p != &g_second && p != &g_first) p = qelCCodeParameter::Walk(p);
  // The walk stops at whichever of the two comes first. Statics within a source file are built
  // from top to bottom and new entries go to the front, so g_second is met before g_first. A
  // lookup that stops at the first match then returns "second".
  EXPECT_EQ(p, &g_second);
}

TEST(CodeParameters, ANumberWithoutTextReadsAsEveryType) {
  qelCParCode overrides(qelCCodeParameter::CP_OVERRIDE);
  EXPECT_FLOAT_EQ(overrides.GetFloat("CodeTest", "Number", 0), 2.5f);
  // The fraction is cut off, not rounded up: 2.5 gives 2.
  EXPECT_EQ(overrides.GetInt("CodeTest", "Number", 0), 2);
  EXPECT_EQ(overrides.GetString("CodeTest", "Number", ""), "2.5");
  int found = 0;
  // The default is 9, so a result of 0 with found set shows that a declared zero is not mistaken
  // for a missing value.
  EXPECT_EQ(overrides.GetInt("CodeTest", "Zero", 9, &found), 0);
  EXPECT_EQ(found, 1);
  // Fewer digits where 28 would not fit the buffer.
  std::string tiny = g_tiny.GetValue();
  // Strictly smaller, because the closing null needs a place in the buffer too.
  EXPECT_LT(tiny.size(), sizeof g_tiny.m_chBuffer);
  EXPECT_EQ(tiny.compare(0, 9, "-1.234567"), 0) << tiny;
  EXPECT_NE(tiny.find("e-300"), std::string::npos) << tiny;

  qelCParCode defaults(qelCCodeParameter::CP_DEFAULT);
  BYTE bytes[4];
  // In and out: the room in the buffer on the way in, the number of bytes written on the way out.
  // "1,2,0x30" turns 4 into 3.
  DWORD size = sizeof bytes;
  ASSERT_EQ(defaults.GetBinary("CodeTest", "Bytes", bytes, &size), 1);
  EXPECT_EQ(std::vector<BYTE>(bytes, bytes + size), (std::vector<BYTE>{1, 2, 0x30}));
}

TEST(CodeParameters, InvalidIdentifiersAreReportedAndStillDeclared) {
  // The empty text is valid as an identifier, though a device refuses an empty key when it is
  // asked for one. Backslashes are invalid because they separate section from key elsewhere.
  const struct {
    const char* text;
    int valid;
  } cases[] = {{"", 1}, {"Audio_2", 1}, {"a b", 0}, {"a.b", 0}, {"a\\b", 0}, {nullptr, 0}};
  for (const auto& c : cases) EXPECT_EQ(qelCCodeParameter::IsValidIdentifier(c.text), c.valid) << c.text;

  const qelCCodeParameter* made = nullptr;
  EXPECT_EQ(Expressions([&] {
              // Static because the list keeps pointing at the object after the lambda has
              // returned, and both the walk and the lookup below still reach it.
              static qelCCodeParameter bad("Bad Section", "key.name", "v", 0.0, qelCCodeParameter::CP_OVERRIDE,
                                           qelHERE('I'));
              made = &bad;
            }),
            (std::vector<std::string>{"IsValidIdentifier(lpszSection)", "IsValidIdentifier(lpszName)"}));
  // The two reports do not stop the constructor: the parameter is at the head of the list and can
  // be read.
  EXPECT_EQ(qelCCodeParameter::Walk(nullptr), made);
  qelCParCode overrides(qelCCodeParameter::CP_OVERRIDE);
  EXPECT_EQ(overrides.GetString("bad section", "KEY.NAME", ""), "v");
}

TEST(CodeParameters, ACopyKeepsItsOwnNumberTextAndTheListStaysWhole) {
  static qelCCodeParameter target("CodeTest", "Target", "t", 0.0, qelCCodeParameter::CP_DEFAULT, qelHERE('I'));
  // Remembered before the assignment, which must copy the value but not the link. Taking over the
  // link of g_number would cut entries out of the list or repeat them.
  const qelCCodeParameter* next = qelCCodeParameter::Walk(&target);
  target = g_number;
  // The pointer itself is compared: a plain member copy would leave the value pointing into the
  // buffer of g_number.
  EXPECT_EQ(target.GetValue(), target.m_chBuffer);
  EXPECT_STREQ(target.GetValue(), "2.5");
  EXPECT_EQ(qelCCodeParameter::Walk(&target), next);  // its place in the list is kept
  qelCCodeParameter copy(g_number);
  EXPECT_EQ(copy.GetValue(), copy.m_chBuffer);
  EXPECT_EQ(qelCCodeParameter::Walk(&copy), nullptr);  // a copy is no declaration
}

TEST(CodeParameters, WritesAreRefusedAndNamesChecked) {
  qelCParCode defaults(qelCCodeParameter::CP_DEFAULT);
  const BYTE b = 1;
  // The device is read only, so each of the four setters returns 0 and reports once, with the
  // constant 0 as the failed expression.
  std::vector<par_test::Report> reports = Reports([&] {
    EXPECT_EQ(defaults.SetString("CodeTest", "Twice", "x"), 0);
    EXPECT_EQ(defaults.SetInt("CodeTest", "Twice", 1), 0);
    EXPECT_EQ(defaults.SetFloat("CodeTest", "Twice", 1), 0);
    EXPECT_EQ(defaults.SetBinary("CodeTest", "Twice", &b, 1), 0);
  });
  ASSERT_EQ(reports.size(), 4u);
  for (const auto& r : reports) {
    EXPECT_EQ(r.expression, "0");
    EXPECT_NE(r.text.find("Illegal or not supported operation"), std::string::npos) << r.text;
  }
  int found = 1;
  // A null section, a null key and an empty key each fail their own check, return the default and
  // clear found.
  EXPECT_EQ(Expressions([&] {
              EXPECT_EQ(defaults.GetString(nullptr, "Path", "d", &found), "d");
              EXPECT_EQ(defaults.GetString("Volume", nullptr, "d", &found), "d");
              EXPECT_EQ(defaults.GetString("Volume", "", "d", &found), "d");
            }),
            (std::vector<std::string>{"lpszSection!=0", "lpszKey!=0", "(int)strlen(lpszKey)>0"}));
  EXPECT_EQ(found, 0);
}

}  // namespace
