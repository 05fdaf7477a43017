/*
 * Formats a failure message into a bounded buffer, cutting longer text, and raises it as the
 * engine exception.
 */
#include "volume_error.h"

#include <cstdarg>
#include <cstdio>

#include "korvel_Exception.h"

namespace qelVolInternal {

void ThrowVolumeError(LPCSTR format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  qelThrowException("%s", text);
}

}  // namespace qelVolInternal
