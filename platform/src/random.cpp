/*
 * Fills a buffer with kernel random bytes, looping until full.
 */
#include "platform/random.h"

#include <sys/random.h>

#include <cerrno>

namespace plat {

bool RandomBytes(void* buffer, std::size_t size) {
  auto* p = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    ssize_t got = getrandom(p, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Earlier passes may have filled part of the buffer already.
      return false;
    }
    // Getting 256 of 300 bytes leaves 44 for the next pass.
    p += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace plat
