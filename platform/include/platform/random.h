// Unpredictable bytes from the system's random source.
#pragma once
#include "platform/api.h"
#include <cstddef>

namespace plat PLATFORM_API {

// Fills the whole buffer; false only when the system source cannot deliver.
bool RandomBytes(void* buffer, std::size_t size);

}  // namespace plat
