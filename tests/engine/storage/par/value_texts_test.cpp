// Value texts and their conversions, and the parameter exception.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "korvel_Par.h"
#include "par_test_support.h"

using par_test::Expressions;

namespace {

// Opens the conversions of the device base to the tests.
struct Texts : qelCParBase {
  using qelCParBase::AuxFormatToBinary;
  using qelCParBase::AuxFormatToFloat;
  using qelCParBase::AuxFormatToInteger;
  using qelCParBase::AuxFormatToString;
  using qelCParBase::BinaryToAuxFormat;
  using qelCParBase::FloatToAuxFormat;
  using qelCParBase::IntegerToAuxFormat;
};

// The tests call the conversions between value texts and integers, floats or byte lists through
// Texts, which makes them public, and then check the messages of the parameter exception. A
// conversion returns 1 or 0 and hands its value back through a pointer or string. A result of 1
// does not mean that the text held a number: "abc" converts to 0, and only an empty or missing
// text or a missing target is refused. Numbers use the longest decimal beginning, so "010" is 10
// and "7abc" is 7, unless the text starts with 0x.
TEST(ValueTexts, NumbersReadAsIntegersAndFloats) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* text;
    LONG integer;
    float real;
  } cases[] = {
      {"0x10", 16, 16.0f},  {"0X10", 16, 16.0f},   {"010", 10, 10.0f},    {"1e3", 1000, 1000.0f},
      {"abc", 0, 0.0f},     {" 7", 7, 7.0f},       {"0x", 0, 0.0f},       {"0x1F", 31, 31.0f},
      {"12.9", 12, 12.9f},  {"-3.7", -3, -3.7f},   {".5", 0, 0.5f},       {"7abc", 7, 7.0f},
      {"+2e-1", 0, 0.2f},   {"1e", 1, 1.0f},       {"0", 0, 0.0f},
      // Only decimal notation after blanks: a hexadecimal or named float is no number.
      {" 0x10", 0, 0.0f},   {"inf", 0, 0.0f},      {"nan", 0, 0.0f},
      // Out of range: the nearest limit, never an undefined conversion.
      {"0xFFFFFFFF", 2147483647, 2147483647.0f},   {"1e20", 2147483647, 1e20f},
      {"-1e20", -2147483647 - 1, -1e20f},          {"1e999", 2147483647, inf},
      {"-1e999", -2147483647 - 1, -inf},           {"1e-999", 0, 0.0f},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a conversion that leaves its target unset is noticed.
    LONG n = -99;
    float f = -99;
    EXPECT_EQ(Texts::AuxFormatToInteger(c.text, &n), 1) << c.text;
    EXPECT_EQ(n, c.integer) << c.text;
    EXPECT_EQ(Texts::AuxFormatToFloat(c.text, &f), 1) << c.text;
    EXPECT_FLOAT_EQ(f, c.real) << c.text;
  }
}

TEST(ValueTexts, AnEmptyOrMissingTextIsNoNumber) {
  // The targets start with known values to show that a refused call leaves them alone.
  LONG n = 5;
  float f = 5;
  BYTE bytes[2];
  DWORD size = sizeof bytes;
  EXPECT_EQ(Expressions([&] {
              EXPECT_EQ(Texts::AuxFormatToInteger("", &n), 0);
              EXPECT_EQ(Texts::AuxFormatToFloat(nullptr, &f), 0);
              EXPECT_EQ(Texts::AuxFormatToBinary("", bytes, &size), 0);
              EXPECT_EQ(Texts::AuxFormatToInteger("1", nullptr), 0);
            }),
            (std::vector<std::string>{"(int)strlen(lpszSrc)>0", "lpszSrc!=0", "(int)strlen(lpszSrc)>0",
                                      "lpnDest!=0"}));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(f, 5);
  EXPECT_EQ(size, 2u);
}

// Blanks, commas and line ends separate the numbers, # or ; hides the rest of its line, and the
// character 0x1a ends the text, so the 5 behind it is not read. Each number is cut to its low
// byte: 0x1ff gives 0xFF and 256 gives 0.
TEST(ValueTexts, ByteLists) {
  struct Case {
    const char* text;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"1, 2 ,0x10", {1, 2, 16}},
      {"1 2 # a comment 3", {1, 2}},
      {"1\r\n2 ; comment\n\t3", {1, 2, 3}},
      {"0x1ff, -1, 256, 2.9", {0xFF, 0xFF, 0, 2}},
      {"# nothing but a comment", {}},
      {"4\x1a 5", {4}},
  };
  for (const Case& c : cases) {
    BYTE buffer[8];
    DWORD size = sizeof buffer;
    // Stops the test on failure, because the next line reads as many bytes as size says.
    ASSERT_EQ(Texts::AuxFormatToBinary(c.text, buffer, &size), 1) << c.text;
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + size), c.bytes) << c.text;
  }
  BYTE two[2];
  DWORD size = sizeof two;
  // The third number does not fit. Unlike the registry device's GetBinary, which sets the size to
  // 0, this leaves the capacity in place.
  EXPECT_EQ(Texts::AuxFormatToBinary("1 2 3", two, &size), 0);
  EXPECT_EQ(size, 2u);  // left as it was
}

TEST(ValueTexts, WrittenFormsReadBack) {
  std::string text = "keep:";
  const BYTE bytes[] = {1, 171};
  // Bytes are appended to the text already there, while the other three conversions below replace
  // it.
  EXPECT_EQ(Texts::BinaryToAuxFormat(bytes, sizeof bytes, text), 1);
  EXPECT_EQ(text, "keep:0x01 0xab ");
  BYTE back[4];
  DWORD size = sizeof back;
  ASSERT_EQ(Texts::AuxFormatToBinary("0x01 0xab ", back, &size), 1);
  EXPECT_EQ(std::vector<BYTE>(back, back + size), (std::vector<BYTE>{1, 171}));

  Texts::FloatToAuxFormat(0.5f, text);
  EXPECT_EQ(text, "0.500000");
  // Written as a subtraction because 2147483648 does not fit an int.
  Texts::IntegerToAuxFormat(-2147483647 - 1, text);
  EXPECT_EQ(text, "-2147483648");
  Texts::AuxFormatToString("any text", text);
  EXPECT_EQ(text, "any text");
}

TEST(ParException, MessagesAreCutToTheBufferAndAlwaysTerminated) {
  qelCParException unspecified(qelCParException::UNSPECIFIED);
  qelCParException ini(qelCParException::CANNOTOPENINIFILE);
  char buffer[128];
  UINT help = 77;
  EXPECT_EQ(unspecified.GetErrorMessage(buffer, sizeof buffer, &help), 1);
  EXPECT_STREQ(buffer, "qelCParException: Unspecified error.");
  EXPECT_EQ(help, 77u);
  ini.GetErrorMessage(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "qelCParException: Cannot open ini file (either for writing nor reading).");
  char small[10];
  // Filled with a visible character, so a missing terminator would show. Ten bytes hold nine
  // characters of the message and the terminator.
  std::memset(small, '#', sizeof small);
  ini.GetErrorMessage(small, sizeof small);
  EXPECT_STREQ(small, "qelCParEx");

  EXPECT_STREQ(ini.GetRuntimeClass()->m_lpszClassName, "qelCParException");
  EXPECT_TRUE(ini.IsKindOf(RUNTIME_CLASS(CException)));

  std::vector<std::string> checks = Expressions([&] {
    // A cause outside the known range is reported once, yet the exception still gives a usable
    // message.
    qelCParException odd(7);
    odd.GetErrorMessage(buffer, sizeof buffer);
  });
  EXPECT_EQ(checks, std::vector<std::string>{"nCause>_FIRST&&nCause<_LAST"});
  EXPECT_STREQ(buffer, "qelCParException: Undefined error.");
}

}  // namespace
