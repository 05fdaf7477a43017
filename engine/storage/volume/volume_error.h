// Where volume failures are thrown: every throw site of the format code calls
// this, so that the engine exception is raised in one place.
#pragma once
#include "korvel_Base.h"

namespace qelVolInternal {

// Raises the engine exception with the formatted text.
[[noreturn]] void ThrowVolumeError(LPCSTR format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qelVolInternal
