/*
 * Prints the call's place and name to standard error, then aborts the process.
 */
#include "platform/fail.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
void Unsupported(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s(%d): unsupported platform call: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}
}  // namespace plat
