#include "base/ini_bounds.h"

#include <cmath>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Ini.h"

namespace {

// The value's own text for the log, as the player wrote it.
std::string ValueText(qelCIni& ini, const char* section, const char* key) {
  const char* text = ini._GetString(section, key);
  return text ? std::string(text).substr(0, 40) : std::string();
}

}  // namespace

long BoundedIniInt(qelCIni& ini, const char* file, const char* section, const char* key, long fallback, long low,
                   long high) {
  const long value = ini.GetInt(section, key, fallback);
  if (value >= low && value <= high) return value;
  const long taken = value < low ? low : high;
  qelLOG('W', "%s: [%s] %s = %s is outside %ld..%ld; %ld is taken", file, section, key,
         ValueText(ini, section, key).c_str(), low, high, taken);
  return taken;
}

double BoundedIniFloat(qelCIni& ini, const char* file, const char* section, const char* key, double fallback,
                       double low, double high) {
  BOOL found = 0;
  const double value = ini.GetFloat(section, key, static_cast<float>(fallback), &found);
  if (!found) return fallback;
  double taken = value;
  if (std::isnan(value))
    taken = fallback;
  else if (value < low)
    taken = low;
  else if (value > high)
    taken = high;
  if (taken == value) return value;
  qelLOG('W', "%s: [%s] %s = %s is outside %g..%g; %g is taken", file, section, key,
         ValueText(ini, section, key).c_str(), low, high, taken);
  return taken;
}
