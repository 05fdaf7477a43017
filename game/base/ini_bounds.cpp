#include "base/ini_bounds.h"

#include "korvel_Diag.h"
#include "korvel_Ini.h"

long BoundedIniInt(qelCIni& ini, const char* file, const char* section, const char* key, long fallback, long low,
                   long high) {
  const long value = ini.GetInt(section, key, fallback);
  if (value >= low && value <= high) return value;
  const long taken = value < low ? low : high;
  qelLOG('W', "%s: [%s] %s = %ld is outside %ld..%ld; %ld is taken", file, section, key, value, low, high, taken);
  return taken;
}
