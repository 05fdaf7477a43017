// Numbers in ini value texts.
#pragma once
#include "korvel_Base.h"

namespace qeli {

// The number at the start of a text: "0x" or "0X" and hexadecimal digits (held at
// 0x7FFFFFFF when larger), else a decimal number with an optional sign, fraction
// and exponent, read the same in every locale (too large gives an infinity).
// lpszEnd receives where the number ends; text that starts no number gives 0 and
// ends where it began.
double ScanIniNumber(LPCSTR lpszText, LPCSTR* lpszEnd);

// Whole numbers within 32 bits, whatever the value: cut toward zero, or rounded
// with halves upward. Not-a-number gives 0.
long IniTruncToLong(double dValue);
long IniRoundToLong(double dValue);
// The value as a float; beyond the float range it becomes an infinity.
float IniToFloat(double dValue);

}  // namespace qeli
