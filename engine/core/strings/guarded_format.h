// Expanding a format whose arguments may be unreadable.
#pragma once
#include <cstdarg>
#include <cstddef>

#include "korvel_Base.h"

namespace qeli {

// vsnprintf of the format and arguments into the buffer, under a guard: a processor
// fault while reading an argument (an unreadable %s) ends the expansion, and the
// result is -1 as for any failed expansion. The arguments are copied, so the caller's
// list stays usable.
int GuardedVFormat(char* lpBuffer, std::size_t uSize, LPCSTR lpszFormat, va_list args);

}  // namespace qeli
