/*
 * Expands a printf format under a fault guard, leaving an empty string and -1 when the expansion
 * fails or faults.
 */
#include "guarded_format.h"

#include <cstdio>

#include "platform/fault.h"

namespace qeli {

int GuardedVFormat(char* lpBuffer, std::size_t uSize, LPCSTR lpszFormat, va_list args) {
  if (uSize) lpBuffer[0] = 0;
  va_list copy;
  va_copy(copy, args);
  int n = -1;
  if (!plat::Guarded([&] { n = std::vsnprintf(lpBuffer, uSize, lpszFormat, copy); })) n = -1;
  va_end(copy);
  if (n < 0 && uSize) lpBuffer[0] = 0;
  return n;
}

}  // namespace qeli
