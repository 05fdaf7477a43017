// The conversions follow the runtime's integer and floating-point conversions
// of the files' first readers, but never depend on the locale and never overflow.
#include "ini_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qeli {

namespace {

// Reads numbers from ini text and brings them into the range of a 32-bit integer or a float.
// ScanIniNumber sends "0x" texts to ScanHex and marks out the extent of decimal ones itself before
// std::from_chars converts them; OutOfRange settles those a double cannot hold. The resulting
// double then goes through IniTruncToLong, IniRoundToLong or IniToFloat, which limit it before the
// cast.
constexpr double kLongMax = 2147483647.0;
constexpr double kLongMin = -2147483648.0;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The -1 for other characters, the terminating zero included, is what ends the loop in ScanHex.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits after "0x"; without any, only the "0" is a number.
double ScanHex(LPCSTR s, LPCSTR* lpszEnd) {
  LPCSTR p = s + 2;
  unsigned long long value = 0;
  for (int d; (d = HexDigit(*p)) >= 0; ++p) {
    value = value * 16 + static_cast<unsigned>(d);
    if (value > 0x7FFFFFFFull) value = 0x7FFFFFFFull + 1;  // held, so it cannot wrap
  }
  if (p == s + 2) p = s + 1;
  *lpszEnd = p;
  // Large values stop at the maximum instead of turning negative: "0xFFFFFFFF" gives 2147483647,
  // not -1.
  return value > 0x7FFFFFFFull ? kLongMax : static_cast<double>(value);
}

// A decimal number beyond the double range: too large or too small, told by the
// exponent of its first significant digit plus the number's own exponent.
double OutOfRange(LPCSTR digits, LPCSTR end, bool negative) {
  // std::from_chars reports too large and too small alike, so the power of ten of the first
  // nonzero digit decides. "0.001e400" has nFracLead 3, so -3 + 400 = 397 and the result is
  // infinite; "1e-400" gives 0 - 400 and becomes 0.
  long long nIntDigits = 0, nIntLead = -1, nFracDigits = 0, nFracLead = 0;
  bool fFraction = false;
  LPCSTR p = digits;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      fFraction = true;
    } else if (!fFraction) {
      if (nIntLead < 0 && *p != '0') nIntLead = nIntDigits;
      ++nIntDigits;
    } else {
      ++nFracDigits;
      if (nIntLead < 0 && !nFracLead && *p != '0') nFracLead = nFracDigits;
    }
  }
  long long nMagnitude = 0;
  if (nIntLead >= 0)
    nMagnitude = nIntDigits - 1 - nIntLead;
  else if (nFracLead)
    nMagnitude = -nFracLead;
  else
    return negative ? -0.0 : 0.0;
  long long nExponent = 0;
  if (p < end) {
    ++p;
    bool fNegative = false;
    if (*p == '+' || *p == '-') fNegative = *p++ == '-';
    // Further digits are dropped once the exponent reaches 1000000000, so a long run of them
    // cannot overflow.
    for (; p < end; ++p)
      if (nExponent < 1000000000) nExponent = nExponent * 10 + (*p - '0');
    if (fNegative) nExponent = -nExponent;
  }
  const double dValue = nMagnitude + nExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -dValue : dValue;
}

}  // namespace

double ScanIniNumber(LPCSTR lpszText, LPCSTR* lpszEnd) {
  LPCSTR dummy = nullptr;
  if (!lpszEnd) lpszEnd = &dummy;
  *lpszEnd = lpszText;
  if (!lpszText) return 0.0;
  // Tested before spaces and sign are skipped, so "-0x10" is read as decimal: it gives minus zero
  // and ends at the x.
  if (lpszText[0] == '0' && (lpszText[1] == 'x' || lpszText[1] == 'X')) return ScanHex(lpszText, lpszEnd);

  LPCSTR p = lpszText;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  LPCSTR digits = p;
  bool fDigits = false;
  while (IsDigit(*p)) ++p, fDigits = true;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) ++p, fDigits = true;
  }
  // A lone sign or point is no number, and *lpszEnd still points to the start; "5." and ".5" both
  // pass.
  if (!fDigits) return 0.0;
  if (*p == 'e' || *p == 'E') {
    LPCSTR e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    // The e belongs to the number only if a digit follows: "2em" gives 2 and ends at the e.
    if (IsDigit(*e)) {
      while (IsDigit(*e)) ++e;
      p = e;
    }
  }
  *lpszEnd = p;
  double dValue = 0.0;
  // std::from_chars accepts neither leading spaces nor a plus sign, so it starts at the digits and
  // the sign is applied afterwards.
  const std::from_chars_result r = std::from_chars(digits, p, dValue, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return OutOfRange(digits, p, negative);
  if (r.ec != std::errc()) return 0.0;
  return negative ? -dValue : dValue;
}

long IniTruncToLong(double dValue) {
  // Casting a not-a-number or an out-of-range double to an integer is undefined, so both are dealt
  // with before the cast. Infinities end at the limits.
  if (std::isnan(dValue)) return 0;
  if (dValue >= kLongMax) return static_cast<long>(kLongMax);
  if (dValue <= kLongMin) return static_cast<long>(kLongMin);
  return static_cast<long>(dValue);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
long IniRoundToLong(double dValue) { return IniTruncToLong(std::floor(dValue + 0.5)); }

float IniToFloat(double dValue) {
  if (std::isnan(dValue)) return 0.0f;
  if (dValue > static_cast<double>(std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
  if (dValue < -static_cast<double>(std::numeric_limits<float>::max())) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(dValue);
}

}  // namespace qeli
