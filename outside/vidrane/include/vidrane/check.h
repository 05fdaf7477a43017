// How the library reports a broken precondition of a caller (an object number out of
// range, a sprite number the level does not have ...). The library then goes on with a
// safe fallback; the program decides what else happens by setting its own handler.
#pragma once
#include "vidrane/api.h"

namespace vidrane VIDRANE_API {

// expression: the condition that failed, as written in the library; message: what it means.
using CheckHandler = void (*)(const char* expression, const char* message, const char* file, int line);

// Null restores the default handler, which writes one line to standard error.
void set_check_handler(CheckHandler handler);

// Reports a failed condition through the current handler.
void report_check(const char* expression, const char* message, const char* file, int line);

}  // namespace vidrane

#define VIDRANE_CHECK(expr, message) \
  ((expr) ? true : (::vidrane::report_check(#expr, message, __FILE__, __LINE__), false))
