// Where volume failures are thrown: every throw site of the format code calls
// this, so that the engine exception is raised in one place.
#pragma once
#include <stdexcept>

#include "korvel_Base.h"

namespace qelVolInternal {

// Stand-in for the engine exception until that is part of the library.
class VolumeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowVolumeError(LPCSTR format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qelVolInternal
