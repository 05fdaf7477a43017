// Dropping files from the system's page cache, so that the next pass reads them
// from the disk as a first load does.
#pragma once
#include <string>
#include <vector>

namespace volbench {

// Writes back and drops the cached pages of each file; false when any file could
// not be opened or dropped.
bool DropFromPageCache(const std::vector<std::string>& paths);

}  // namespace volbench
