// Reading items as disk files with the fewest system calls a program can use:
// open, read the size it already knows, close.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "readers.h"

namespace volbench {
namespace {

class DiskReader : public Reader {
 public:
  explicit DiskReader(const std::vector<Item>& items) : m_items(items) {}
  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override {
    const Item& item = m_items[index];
    const int fd = open(item.diskPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::uint32_t done = 0;
    while (done < item.size) {
      const ssize_t got = read(fd, buffer + done, item.size - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::uint32_t>(got);
    }
    close(fd);
    return done == item.size ? done : 0;
  }

 private:
  const std::vector<Item>& m_items;
};

}  // namespace

std::unique_ptr<Reader> MakeDiskReader(const std::vector<Item>& items) { return std::make_unique<DiskReader>(items); }

}  // namespace volbench
