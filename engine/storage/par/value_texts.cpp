// The text forms of parameter values and their conversions both ways.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "korvel_Memory.h"
#include "korvel_Par.h"
#include "korvel_String.h"
#include "par_checks.h"

namespace {

// One number text: hexadecimal after "0x"/"0X", else decimal.
struct NumberText {
  // Tells which of the two fields below holds the number; the other one stays 0.
  bool hex = false;
  LONG integer = 0;  // the hexadecimal value, clamped to 32 bits
  double real = 0;   // the decimal value
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Doubles as the end mark for the loop in ParseNumber, since the terminating zero is no
  // hexadecimal digit either.
  return -1;
}

// The decimal number at the start of s (blanks skipped, sign, fraction and exponent
// allowed, parsing stops at the first character that does not fit); 0 without one.
// Only decimal notation: hexadecimal floats, "inf" and "nan" are no numbers here.
double ParseDecimal(const char* s) {
  while (IsBlank(*s)) ++s;
  bool negative = false;
  // The sign is taken off here because std::from_chars accepts no leading '+'. It is put back on
  // the result, and a second sign, as in "--5", is no digit and gives 0.
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  const char* begin = s;
  const char* p = s;
  int digits = 0;
  // With this count the number reads 0.ddd times ten to the power of scale: "123.4" gives 3 and
  // "0.001" gives -2. It serves to tell overflow from underflow when the conversion is out of
  // range.
  long scale = 0;          // decimal position of the first significant digit
  bool significant = false;
  bool afterPoint = false;
  for (;; ++p) {
    if (IsDigit(*p)) {
      ++digits;
      if (*p != '0') significant = true;
      if (!significant && afterPoint) --scale;
      if (significant && !afterPoint) ++scale;
    } else if (*p == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  // Texts such as "", "-", "." or "abc" end here, before any conversion is tried.
  if (!digits) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    bool expNegative = false;
    if (*e == '+' || *e == '-') expNegative = *e++ == '-';
    // An 'e' belongs to the number only when a digit follows it, after an optional sign. In "5em"
    // p stays on the 'e' and the result is 5.
    if (IsDigit(*e)) {
      long exponent = 0;
      // Stops adding digits once the exponent has reached 100000, so it stays below 1000000 and
      // cannot overflow, while the remaining digits are still passed over.
      for (; IsDigit(*e); ++e)
        if (exponent < 100000) exponent = exponent * 10 + (*e - '0');
      scale += expNegative ? -exponent : exponent;
      p = e;
    }
  }
  double value = 0;
  // std::from_chars does not depend on the locale, so '.' stays the decimal point whatever the
  // program has set.
  auto [end, ec] = std::from_chars(begin, p, value, std::chars_format::general);
  (void)end;
  // Both directions give the same error code, and scale decides: "1e400" has 401 and becomes
  // infinity, "1e-400" has -399 and becomes 0.
  if (ec == std::errc::result_out_of_range)
    value = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  else if (ec != std::errc())
    value = 0;
  return negative ? -value : value;
}

// The prefix must be the first two characters. " 0x10" and "-0x10" go to the decimal reader, which
// stops at the 'x' and gives zero.
NumberText ParseNumber(const char* s) {
  NumberText n;
  // A text that ends before its second character is no "0x" text.
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    n.hex = true;
    std::int64_t v = 0;
    for (const char* p = s + 2; HexDigit(*p) >= 0; ++p) {
      v = v * 16 + HexDigit(*p);
      // Tested after each digit, so v cannot outgrow 64 bits however long the text is.
      // "0xFFFFFFFF" gives 2147483647, not -1.
      if (v > std::numeric_limits<LONG>::max()) {
        v = std::numeric_limits<LONG>::max();  // out of range: the nearest limit
        break;
      }
    }
    n.integer = static_cast<LONG>(v);
  } else {
    n.real = ParseDecimal(s);
  }
  return n;
}

// Truncated toward zero and clamped to the 32-bit range.
LONG Truncate(double d) {
  // The limits are handled before the cast because converting a NaN or an out-of-range double to
  // an integer is undefined. 2.9 gives 2, -2.9 gives -2 and 1e10 gives 2147483647.
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<LONG>::max();
  if (d <= -2147483648.0) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(d);
}

float ToFloat(double d) {
  // A double beyond the float range is turned into infinity explicitly: 1e39 does not reach the
  // cast below.
  if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

LONG IntegerOf(const NumberText& n) { return n.hex ? n.integer : Truncate(n.real); }

// Numeric and binary conversions refuse an empty text, whereas AuxFormatToString accepts it as a
// valid string.
bool CheckSource(LPCSTR lpszSrc) {
  if (!qeliPARCHECK(lpszSrc != nullptr, "lpszSrc!=0", nullptr, qelMsgInvalidParameter)) return false;
  return qeliPARCHECK(*lpszSrc != 0, "(int)strlen(lpszSrc)>0", nullptr, qelMsgInvalidParameter);
}

}  // namespace

int qelCParBase::AuxFormatToString(LPCSTR lpszSrc, std::string& strDest) {
  if (!qeliPARCHECK(lpszSrc != nullptr, "lpszSrc!=0", nullptr, qelMsgInvalidParameter)) return 0;
  strDest = lpszSrc;
  return 1;
}

// Text without a number still succeeds and yields 0; the result 0 is kept for bad arguments, and
// the destination is then left alone.
int qelCParBase::AuxFormatToInteger(LPCSTR lpszSrc, LONG* lpnDest) {
  if (!qeliPARCHECK(lpnDest != nullptr, "lpnDest!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (!CheckSource(lpszSrc)) return 0;
  *lpnDest = IntegerOf(ParseNumber(lpszSrc));
  return 1;
}

int qelCParBase::AuxFormatToFloat(LPCSTR lpszSrc, float* lpflDest) {
  if (!qeliPARCHECK(lpflDest != nullptr, "lpflDest!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (!CheckSource(lpszSrc)) return 0;
  NumberText n = ParseNumber(lpszSrc);
  *lpflDest = n.hex ? static_cast<float>(n.integer) : ToFloat(n.real);
  return 1;
}

// Reads numbers separated by line ends, commas, blanks or tabs into bytes. *lpdwSize is the room
// on entry and the count on success; on failure it keeps its value, though bytes before the
// failing number have already been written.
int qelCParBase::AuxFormatToBinary(LPCSTR lpszSrc, void* lpbDest, DWORD* lpdwSize) {
  if (!qeliPARCHECK(lpbDest != nullptr, "lpbDest!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (!qeliPARCHECK(lpdwSize != nullptr, "lpdwSize!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (!CheckSource(lpszSrc)) return 0;
  LPSTR* tokens = qelStrTokAlloc(lpszSrc, "\n", ", \t", nullptr, "\r", ";#", "\x1a",
                                 qelSTRSKIPEMPTY | qelSTRMULTILINEMODE);
  if (!tokens) return 0;
  BYTE* dest = static_cast<BYTE*>(lpbDest);
  DWORD count = 0;
  int ok = 1;
  for (LPSTR* next = tokens; *next; ++next) {
    if (!qeliPARCHECK(**next != 0, "(int)strlen(*lplpszNextByte)>0", nullptr, qelMsgInvalidParameter)) {
      ok = 0;
      break;
    }
    if (count >= *lpdwSize) {  // more numbers than room
      ok = 0;
      break;
    }
    // The low 8 bits are kept: 300 becomes 44, and -1 becomes 255 through the unsigned cast.
    dest[count++] = static_cast<BYTE>(static_cast<std::uint32_t>(IntegerOf(ParseNumber(*next))) & 0xFF);
  }
  qelStrTokFree(tokens);
  if (ok) *lpdwSize = count;
  return ok;
}

int qelCParBase::StringToAuxFormat(LPCSTR lpszSrc, std::string& strDest) {
  if (!qeliPARCHECK(lpszSrc != nullptr, "lpszSrc!=0", nullptr, qelMsgInvalidParameter)) return 0;
  strDest = lpszSrc;
  return 1;
}

int qelCParBase::IntegerToAuxFormat(LONG nSrc, std::string& strDest) {
  // The longest text, "-2147483648", needs 11 characters and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(nSrc));
  strDest = text;
  return 1;
}

// Writes six digits after the point, so 0.25 becomes "0.250000"; finer digits are not kept.
int qelCParBase::FloatToAuxFormat(float flSrc, std::string& strDest) {
  strDest = qelString("%f", static_cast<double>(flSrc));
  return 1;
}

// Appends to strDest and does not clear it, unlike the other conversions here, so a caller wanting
// this value alone must pass an empty string. Zero bytes succeed without touching strDest, even
// with a null source.
int qelCParBase::BinaryToAuxFormat(const void* lpbSrc, DWORD dwSize, std::string& strDest) {
  if (!dwSize) return 1;
  if (!qeliPARCHECK(lpbSrc != nullptr, "lpbSrc!=0", nullptr, qelMsgInvalidParameter)) return 0;
  static const char digits[] = "0123456789abcdef";
  const BYTE* src = static_cast<const BYTE*>(lpbSrc);
  // Each byte takes five characters: 0x1f becomes "0x1f" and a blank. The blank after the last
  // byte stays, and AuxFormatToBinary skips the empty token behind it.
  strDest.reserve(strDest.size() + dwSize * 5u);
  for (DWORD i = 0; i < dwSize; ++i) {
    const char one[5] = {'0', 'x', digits[src[i] >> 4], digits[src[i] & 15], ' '};
    strDest.append(one, sizeof one);
  }
  return 1;
}
