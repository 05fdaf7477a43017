/*
 * Provides a version query that fails whatever it is given.
 */
#include "platform/version.h"

namespace win {
BOOL GetVersionEx(OSVERSIONINFO*) { return 0; }
}  // namespace win
