// Values as numbers, series, points, rectangles and regions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../unattended_boxes.h"
#include "korvel_Ini.h"

namespace {

// One reader holding "[V]" with each given value under the key "K".
class Values : public testing::Test {
 protected:
  // Opening again replaces the labels of the previous value, so one reader serves a whole table of
  // cases.
  void Set(const std::string& value) {
    const std::string text = "[V]\nK=" + value + "\n";
    ASSERT_EQ(m_ini.OpenFromMemory("values.ini", text.data(), static_cast<DWORD>(text.size())), 1);
  }
  qelCIni m_ini;
};

// Conversion takes the longest number at the start of the text and ignores the rest, so "12abc"
// gives 12 and "abc" gives 0. Such a value still counts as found; the default of -99 is for absent
// labels only.
TEST_F(Values, NumbersConvertAsTheyBegin) {
  const float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* value;
    long integer;
    float real;
  } cases[] = {
      {"0.5", 0, 0.5f},
      {"2.9", 2, 2.9f},
      {"-2.9", -2, -2.9f},
      {"010", 10, 10.0f},
      {"+7", 7, 7.0f},
      {".5", 0, 0.5f},
      {"1e3", 1000, 1000.0f},
      {"12abc", 12, 12.0f},
      {"0x1F", 31, 31.0f},
      {"0X1f", 31, 31.0f},
      {"0x", 0, 0.0f},
      {"-0x10", 0, 0.0f},  // only a leading "0x" is hexadecimal
      {"abc", 0, 0.0f},
      {"nan", 0, 0.0f},
      {"inf", 0, 0.0f},
      {"e5", 0, 0.0f},
      // Beyond 32 bits the whole numbers are held at the ends of the range.
      {"0xFFFFFFFFFFFFFFFFFF", 2147483647, 2147483647.0f},
      {"3000000000", 2147483647, 3e9f},
      {"-3000000000", -2147483647 - 1, -3e9f},
      {"1e40", 2147483647, kInf},
      {"1e999", 2147483647, kInf},
      {"-1e999", -2147483647 - 1, -kInf},
      {"1e-999", 0, 0.0f},
      {"0.000000000000000000000000000000000000000000000000000000000000001e-400", 0, 0.0f},
      {"100000000000000000000000000000000000000000000000000000000000000000e300", 2147483647, kInf},
  };
  for (const Case& c : cases) {
    Set(c.value);
    BOOL fFound = 0;
    EXPECT_EQ(m_ini.GetInt("V", "K", -99, &fFound), c.integer) << c.value;
    EXPECT_TRUE(fFound);
    // For decimal text the float is converted on its own and not from the limited integer:
    // 3000000000 stays 3e9 here while GetInt stops at 2147483647. Hexadecimal text beyond the
    // range gives the limited value in both getters.
    EXPECT_EQ(m_ini.GetFloat("V", "k", -99.0f), c.real) << c.value;
  }
}

TEST_F(Values, AbsentLabelsGiveTheDefaults) {
  Set("5");
  // Set to 1 beforehand, so the test notices a getter that leaves the flag untouched instead of
  // clearing it.
  BOOL fFound = 1;
  EXPECT_EQ(m_ini.GetInt("V", "Missing", 42, &fFound), 42);
  EXPECT_FALSE(fFound);
  fFound = 1;
  EXPECT_EQ(m_ini.GetFloat("Missing", "K", 1.5f, &fFound), 1.5f);
  EXPECT_FALSE(fFound);
  fFound = 1;
  EXPECT_EQ(m_ini.GetString("V", "Missing", "dflt", &fFound), "dflt");
  EXPECT_FALSE(fFound);
  // A null default comes back as an empty string.
  EXPECT_EQ(m_ini.GetString("V", "Missing", nullptr), "");
  EXPECT_EQ(m_ini.GetString("V", "K", "dflt", &fFound), "5");
  EXPECT_TRUE(fFound);
  EXPECT_EQ(m_ini.Exists("V", "K"), 1);
  EXPECT_EQ(m_ini.Exists("V", "Missing"), 0);
}

// Halves round upwards: -2.5 becomes -2 and 2.5 becomes 3, while -2.6 becomes -3. Unlike in
// GetInt, a piece must be a number to its end, so "7 8x 9" yields just 7. A label whose series is
// empty still returns 1.
TEST_F(Values, SeriesRoundAndEndAtTheFirstPieceThatIsNoNumber) {
  struct Case {
    const char* value;
    std::vector<long> values;
  } cases[] = {
      {"1 2.5 x 4", {1, 3}},
      {"(10, 20) 30", {10, 20, 30}},
      {"1,,2\t3", {1, 2, 3}},
      {"-2.5 -2.6 2.5 2.49", {-2, -3, 3, 2}},
      {"0x10,0X1f", {16, 31}},
      {"5e 6", {}},
      {"7 8x 9", {7}},
      {"1e999 -1e999", {2147483647, -2147483647 - 1}},
      {"1 2 3 4 5 6 7 8 9 10", {1, 2, 3, 4, 5, 6, 7, 8}},  // as many as there is room for
  };
  for (const Case& c : cases) {
    Set(c.value);
    long lValues[8] = {};
    // The count goes in as the room in the array and comes out as the number of values written, so
    // it must be set anew before each call.
    DWORD dwCount = 8;
    ASSERT_EQ(m_ini.GetIntSerie("V", "K", lValues, &dwCount), 1) << c.value;
    EXPECT_EQ(std::vector<long>(lValues, lValues + dwCount), c.values) << c.value;
  }

  // Without an array the pieces are only counted, whatever the count said.
  Set("1 2 3 4 5 6 7 8 9 10 x 11");
  DWORD dwCount = 0;
  EXPECT_EQ(m_ini.GetIntSerie("V", "K", nullptr, &dwCount), 1);
  EXPECT_EQ(dwCount, 10u);
  long lValue = -1;
  // With an array but no room nothing is written, unlike the null array above, where the count
  // passed in is ignored.
  dwCount = 0;
  EXPECT_EQ(m_ini.GetIntSerie("V", "K", &lValue, &dwCount), 1);
  EXPECT_EQ(dwCount, 0u);
  EXPECT_EQ(lValue, -1);

  // For an absent label the count keeps what the caller put there, so the return value has to be
  // looked at first.
  dwCount = 77;
  EXPECT_EQ(m_ini.GetIntSerie("V", "Missing", &lValue, &dwCount), 0);
  EXPECT_EQ(dwCount, 77u);
}

// A point takes the first two values and a rectangle the first four; further ones are ignored. In
// "1 2 x 3 4" the series stops at the x, so two values remain, enough for a point but not for a
// rectangle.
TEST_F(Values, PointsAndRectanglesNeedEnoughValues) {
  struct Case {
    const char* value;
    bool fPoint, fRect;
  } cases[] = {
      {"(10,20)", true, false},
      {"10,20,30", true, false},
      {"10", false, false},
      {"1 2 3 4", true, true},
      {"1 2 3 4 5", true, true},
      {"1 2 x 3 4", true, false},
  };
  for (const Case& c : cases) {
    Set(c.value);
    // No case contains -1, so a target that still holds it was not written.
    POINT pt{-1, -1};
    RECT rc{-1, -1, -1, -1};
    EXPECT_EQ(m_ini.GetPoint("V", "K", &pt), c.fPoint ? 1 : 0) << c.value;
    EXPECT_EQ(m_ini.GetRect("V", "K", &rc), c.fRect ? 1 : 0) << c.value;
    // A failed getter leaves its target alone.
    if (!c.fPoint) {
      EXPECT_EQ(pt.x, -1) << c.value;
    }
    if (!c.fRect) {
      EXPECT_EQ(rc.left, -1) << c.value;
    }
  }
  Set("(10, 20) 30");
  POINT pt{};
  ASSERT_EQ(m_ini.GetPoint("V", "K", &pt), 1);
  EXPECT_EQ(pt.x, 10);
  EXPECT_EQ(pt.y, 20);
  Set("1 2 3 4");
  RECT rc{};
  ASSERT_EQ(m_ini.GetRect("V", "K", &rc), 1);
  EXPECT_EQ(rc.left, 1);
  EXPECT_EQ(rc.top, 2);
  EXPECT_EQ(rc.right, 3);
  EXPECT_EQ(rc.bottom, 4);
  EXPECT_EQ(m_ini.GetPoint("V", "Missing", &pt), 0);
  EXPECT_EQ(m_ini.GetRect("V", "Missing", &rc), 0);
}

// The values are read in pairs as corner points. In this triangle (9,1) lies above the diagonal
// and (1,9) below it, hence outside. Points on the top edge belong to the region, points on the
// right edge do not, so (5,0) is in and (10,5) is out.
TEST_F(Values, RegionsAreTrianglesOrMore) {
  Set("0,0, 10,0, 10,10");
  CRgn rgn;
  ASSERT_EQ(m_ini.GetRgn("V", "K", &rgn), 1);
  EXPECT_TRUE(rgn.PtInRegion(9, 1));
  EXPECT_TRUE(rgn.PtInRegion(5, 0));
  EXPECT_FALSE(rgn.PtInRegion(1, 9));
  EXPECT_FALSE(rgn.PtInRegion(10, 5));

  // The series ends at the first piece that is no number, so this is a square.
  Set("0 0 4 0 4 4 0 4 x 9 9");
  // The same region object is filled a second time, so the square must replace the triangle.
  ASSERT_EQ(m_ini.GetRgn("V", "K", &rgn), 1);
  EXPECT_TRUE(rgn.PtInRegion(0, 3));
  EXPECT_FALSE(rgn.PtInRegion(4, 3));

  // The first and last texts have an odd number of values, 5 and 7, and the second has just two
  // points. Seven values are refused although they begin with three whole points.
  for (const char* bad : {"0,0, 10,0, 10", "0,0, 10,0", "0 0 1 1 2 2 3"}) {
    Set(bad);
    // A new object for each text, so that IsCreated cannot report a region left from an earlier
    // one.
    CRgn none;
    EXPECT_EQ(m_ini.GetRgn("V", "K", &none), 0) << bad;
    EXPECT_FALSE(none.IsCreated()) << bad;
  }
  CRgn none;
  EXPECT_EQ(m_ini.GetRgn("V", "Missing", &none), 0);
}

}  // namespace
