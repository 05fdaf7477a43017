#include "platform/file_mapping.h"

#include <sys/mman.h>

namespace plat {

void* MapFileView(int fd, std::size_t size, bool writable, bool randomAccess) {
  if (fd < 0 || size == 0) return nullptr;
  int protection = PROT_READ | (writable ? PROT_WRITE : 0);
  void* view = ::mmap(nullptr, size, protection, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) return nullptr;
  // Only a hint: the view works the same when the system ignores it.
  ::madvise(view, size, randomAccess ? MADV_RANDOM : MADV_SEQUENTIAL);
  return view;
}

bool UnmapFileView(void* view, std::size_t size) { return view && ::munmap(view, size) == 0; }

}  // namespace plat
