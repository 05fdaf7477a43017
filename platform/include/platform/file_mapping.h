// Views of whole files mapped into memory, shared with the file: what is written
// through a writable view reaches the file.
#pragma once
#include "platform/api.h"
#include <cstddef>

namespace plat PLATFORM_API {

// Maps the first size bytes of the open descriptor (size above 0); writable needs a
// descriptor open for reading and writing. randomAccess announces scattered reads,
// otherwise reading from start to end. Null on failure.
void* MapFileView(int fd, std::size_t size, bool writable, bool randomAccess);
// Ends a view made by MapFileView (its address and size); false on failure.
bool UnmapFileView(void* view, std::size_t size);

}  // namespace plat
