/*
 * Sends failed checks to one replaceable handler, which prints to stderr until another is set.
 */
#include "vidrane/check.h"

#include <cstdio>

namespace vidrane {
namespace {

void default_handler(const char* expression, const char* message, const char* file, int line) {
  std::fprintf(stderr, "vidrane: check failed: %s: %s (%s:%d)\n", expression, message, file, line);
}

CheckHandler g_handler = default_handler;

}  // namespace

// Null restores the default, so report_check can call g_handler without testing it.
void set_check_handler(CheckHandler handler) { g_handler = handler ? handler : default_handler; }

void report_check(const char* expression, const char* message, const char* file, int line) {
  g_handler(expression, message, file, line);
}

}  // namespace vidrane
