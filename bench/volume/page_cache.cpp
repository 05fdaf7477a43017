#include "page_cache.h"

#include <fcntl.h>
#include <unistd.h>

namespace volbench {

bool DropFromPageCache(const std::vector<std::string>& paths) {
  bool ok = true;
  for (const std::string& path : paths) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      ok = false;
      continue;
    }
    // Dirty pages are not dropped: what the data set's writing left is written first.
    if (fdatasync(fd) != 0 || posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) ok = false;
    close(fd);
  }
  return ok;
}

}  // namespace volbench
