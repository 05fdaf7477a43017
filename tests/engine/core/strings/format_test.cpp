/*
 * Tests printf-style formatting into bounded buffers and string objects, together with the
 * estimate of how much room a text needs. The estimate adds a fixed or argument-based count per
 * item and one for the terminator. Formatting must still be right where those counts are too
 * small, and bad arguments are reported through checks while the rest of the text is produced.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "../check_log.h"
#include "korvel_String.h"

namespace {

// Turns its variable arguments into the va_list that the estimator takes.
int MaxLen(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = qeliMaxStrLen(format, args);
  va_end(args);
  return n;
}

const char* const kBadText = reinterpret_cast<const char*>(16);  // never mapped

TEST(Format, EstimatesFollowTheCountsPerItem) {
  EXPECT_EQ(MaxLen("abc"), 4);
  EXPECT_EQ(MaxLen("100%%"), 5);
  // A number counts 32 and the terminator 1. The '#' form adds 2, width and precision of 20 each
  // give 40 + 1, and "%f" counts 128 + 1.
  EXPECT_EQ(MaxLen("%d", 7), 33);
  EXPECT_EQ(MaxLen("%#x", 7u), 35);
  EXPECT_EQ(MaxLen("%20.20d", 7), 41);
  EXPECT_EQ(MaxLen("%p", nullptr), 33);
  EXPECT_EQ(MaxLen("%f", 1.5), 129);
  EXPECT_EQ(MaxLen("[%s]", "xyz"), 6);
  EXPECT_EQ(MaxLen("%s", ""), 2);
  // The volatile pointer hides the null from the compiler, so it reaches the call as a run-time
  // value. It counts as "(null)", 6 + 1.
  const char* volatile none = nullptr;
  EXPECT_EQ(MaxLen("%s", none), 7);
  EXPECT_EQ(MaxLen("%8s", "ab"), 9);
  EXPECT_EQ(MaxLen("%*s", 8, "ab"), 9);
  EXPECT_EQ(MaxLen("%.2s", "abcdef"), 3);
  EXPECT_EQ(MaxLen("%c", 'x'), 3);
  // "%n" prints nothing and so adds nothing to the 33.
  EXPECT_EQ(MaxLen("%d%n", 1, static_cast<int*>(nullptr)), 33);
}

TEST(Format, EstimateNeverFallsShortOfTheText) {
  // Cases where the counts alone would cut the text: the real length is taken.
  check_log::Watch watch;
  char buffer[512];
  qelStrFormat(sizeof buffer, buffer, "%10.3s|", "abcdef");
  EXPECT_STREQ(buffer, "       abc|");
  qelStrFormat(sizeof buffer, buffer, "%.40d", -5);
  // A sign and 40 digits make 41 characters, more than the 32 counted for a number.
  EXPECT_EQ(std::strlen(buffer), 41u);
  std::string huge = qelString("%f", DBL_MAX);
  // 309 digits, the point and 6 decimals make 316, far above the 128 counted for "%f".
  EXPECT_EQ(huge.size(), 316u);
  EXPECT_EQ(huge.substr(huge.size() - 7), ".000000");
  EXPECT_TRUE(watch.Expressions().empty()) << watch.Text();
}

TEST(Format, BoundedFormattingNeverOverruns) {
  EXPECT_STREQ(qelStrFormat(5, std::string(8, '#').data(), "%d", 123456), "1234");

  // A guard around the target shows every byte written.
  char area[64];
  std::memset(area, '#', sizeof area);
  char* dest = area + 16;
  // The size includes the terminator, so size 1 leaves an empty string and size 16 leaves 15
  // characters.
  for (DWORD size : {1u, 2u, 7u, 16u}) {
    qelStrFormat(size, dest, "%s and %d and %.3f", "a rather long text", 123456789, 3.25);
    EXPECT_EQ(std::strlen(dest), size - 1);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(area[i], '#');
    for (size_t i = 16 + size; i < sizeof area; ++i) ASSERT_EQ(area[i], '#') << size;
  }
  EXPECT_STREQ(dest, std::string("a rather long t").c_str());

  // A size of 0 leaves the target alone.
  char untouched[4] = "abc";
  EXPECT_EQ(qelStrFormat(0, untouched, "%d", 1), untouched);
  EXPECT_STREQ(untouched, "abc");
}

TEST(Format, TargetMayBeAnArgument) {
  char buffer[32] = "abc";
  // The arguments must be read completely before the target is written, or the second "%s" would
  // see the new text.
  qelStrFormat(sizeof buffer, buffer, "<%s|%s>", buffer, buffer);
  EXPECT_STREQ(buffer, "<abc|abc>");
}

TEST(Format, StringObjectHoldsLongTexts) {
  std::string part(3000, 'x');
  std::string text = qelString("%s-%05d-%s", part.c_str(), 42, "end");
  EXPECT_EQ(text, part + "-00042-end");
  EXPECT_EQ(qelString("%-6s|%+d|%x|%o|%c|%e", "ab", 5, 255u, 8u, 'q', 0.5),
            "ab    |+5|ff|10|q|5.000000e-01");
  EXPECT_EQ(qelString("%lld %llu %zu %hd %ld", -1ll, 2ull, size_t{3}, static_cast<short>(-4), 5l),
            "-1 2 3 -4 5");
  // Wide characters outside ASCII come out as '?', one for each.
  EXPECT_EQ(qelString("%ls|%S", L"wide", L"\u00e9t\u00e9"), "wide|?t?");
  const char* volatile none = nullptr;
  EXPECT_EQ(qelString("%s", none), "(null)");
}

TEST(Format, CountConversionStoresTheLengthSoFar) {
  int n = -1;
  // "%n" uses up its pointer argument, so 12 still belongs to "%d".
  EXPECT_EQ(qelString("abc%n%d", &n, 12), "abc12");
  EXPECT_EQ(n, 3);
}

TEST(Format, BadArgumentsAreReportedAndFormattingGoesOn) {
  check_log::Watch watch;
  EXPECT_EQ(qelString("[%s|%d]", kBadText, 7), "[<Invalid LPCSTR>|7]");
  // A negative width is reported but then works as in C: left-aligned in 4 columns.
  EXPECT_EQ(qelString("[%*d]", -4, 7), "[7   ]");
  const char* unknown = "%y|%s|%E";
  // The unknown "%y" is copied as it stands and takes no argument, so "next" still goes to "%s".
  // "%E" is reported too, yet formatted.
  EXPECT_EQ(qelString(unknown, "next", 2.5), "%y|next|2.500000E+00");
  EXPECT_EQ(qelString(nullptr), "");
  EXPECT_EQ(watch.Expressions(),
            (std::vector<std::string>{"pstrNextArg", "nWidth >= 0", "0", "0",
                                      "AfxIsValidString (lpszFormat)"}));
  EXPECT_EQ(watch.Descriptions(),
            (std::vector<std::string>{"Some argument of type 's' is invalid string",
                                      "Invalid width in format string", "Unknown formatting option",
                                      "Unknown formatting option"}));
  // The log lines name the source by file name and line only.
  EXPECT_NE(watch.Text().find("\nA format.cpp("), std::string::npos) << watch.Text();
}

}  // namespace
