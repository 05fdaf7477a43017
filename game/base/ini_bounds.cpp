#include "base/ini_bounds.h"

#include <cmath>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Ini.h"

namespace {

// The value's own text for the log, as the player wrote it.
std::string ValueText(const char* text) { return text ? std::string(text).substr(0, 40) : std::string(); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text starts a number as the ini reader reads one ("0x" and hexadecimal
// digits, or an optional sign and decimal digits with or without a fraction): anything
// else ("abc", "nan") the reader takes as 0, which is no value the designer wrote.
bool StartsNumber(const char* text) {
  const char* p = text;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return true;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') ++p;
  if (*p == '.') ++p;
  return IsDigit(*p);
}

}  // namespace

long BoundedIniInt(qelCIni& ini, const char* file, const char* section, const char* key, long fallback, long low,
                   long high) {
  const char* text = ini._GetString(section, key);
  if (!text) return fallback;
  if (!StartsNumber(text)) {
    qelLOG('W', "%s: [%s] %s = %s is no number; %ld is taken", file, section, key, ValueText(text).c_str(),
           fallback);
    return fallback;
  }
  const long value = ini.GetInt(section, key, fallback);
  if (value >= low && value <= high) return value;
  const long taken = value < low ? low : high;
  qelLOG('W', "%s: [%s] %s = %s is outside %ld..%ld; %ld is taken", file, section, key, ValueText(text).c_str(),
         low, high, taken);
  return taken;
}

double BoundedIniFloat(qelCIni& ini, const char* file, const char* section, const char* key, double fallback,
                       double low, double high) {
  const char* text = ini._GetString(section, key);
  if (!text) return fallback;
  const double value = ini.GetFloat(section, key, static_cast<float>(fallback));
  if (!StartsNumber(text) || std::isnan(value)) {
    qelLOG('W', "%s: [%s] %s = %s is no number; %g is taken", file, section, key, ValueText(text).c_str(),
           fallback);
    return fallback;
  }
  double taken = value;
  if (value < low)
    taken = low;
  else if (value > high)
    taken = high;
  if (taken == value) return value;
  qelLOG('W', "%s: [%s] %s = %s is outside %g..%g; %g is taken", file, section, key, ValueText(text).c_str(), low,
         high, taken);
  return taken;
}

int StworyShadowSize(qelCIni& ini, const char* section, int fallback, int low) {
  return static_cast<int>(BoundedIniInt(ini, "Stwory.ini", section, "ShadowSize", fallback, low, 200));
}
