// Unpredictable bytes from the system's random source.
#pragma once
#include <cstddef>

namespace plat {

// Fills the whole buffer; false only when the system source cannot deliver.
bool RandomBytes(void* buffer, std::size_t size);

}  // namespace plat
