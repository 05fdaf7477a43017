// Numbers from the ini files held to their ranges: what each kind of damaged text gives, and
// the one log line naming the file, the key, the value as written and the value taken.
#include <cmath>
#include <string>

#include "base/ini_bounds.h"
#include "korvel_Ini.h"
#include "shell_test_support.h"

namespace {

using shelltest::LogContains;
using shelltest::ShellTest;

using IniBoundsTest = ShellTest;

TEST_F(IniBoundsTest, EachDamagedTextGivesItsBoundOrTheFallback) {
  const struct {
    const char* text;
    long wantInt;      // held to -5 .. 100, fallback 7
    double wantFloat;  // held to -0.5 .. 16, fallback 3.5
  } cases[] = {
      {"12", 12, 12.0},
      {"0x10", 16, 16.0},
      {"2147483647", 100, 16.0},
      {"-2147483649", -5, -0.5},
      {"1e308", 100, 16.0},
      {"-1e308", -5, -0.5},
      {"1e999", 100, 16.0},
      {"nan", 7, 3.5},
      {"abc", 7, 3.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = std::string("[S]\nk=") + c.text + "\n";
    qelCIni ini('.', '=', '[', ']');
    ASSERT_TRUE(ini.OpenFromMemory("t.ini", text.data(), static_cast<DWORD>(text.size())));
    EXPECT_EQ(BoundedIniInt(ini, "t.ini", "S", "k", 7, -5, 100), c.wantInt);
    const double f = BoundedIniFloat(ini, "t.ini", "S", "k", 3.5, -0.5, 16.0);
    EXPECT_FALSE(std::isnan(f));
    EXPECT_EQ(f, c.wantFloat);
  }
  // Missing: the fallback, and nothing to say.
  qelCIni ini('.', '=', '[', ']');
  ASSERT_TRUE(ini.OpenFromMemory("t.ini", "[S]\n", 4));
  EXPECT_EQ(BoundedIniInt(ini, "t.ini", "S", "k", 7, -5, 100), 7);
  EXPECT_EQ(BoundedIniFloat(ini, "t.ini", "S", "k", 3.5, -0.5, 16.0), 3.5);
  EXPECT_TRUE(LogContains("t.ini: [S] k = 2147483647 is outside -5..100; 100 is taken"));
  EXPECT_TRUE(LogContains("t.ini: [S] k = abc is no number; 3.5 is taken"));
}

}  // namespace
