// Reading items from the zip through PhysicsFS.
#include <physfs.h>

#include "readers.h"

namespace volbench {
namespace {

// The item list is held by reference and must outlive the reader. PhysicsFS state is process-wide
// and the destructor shuts it down, so two of these readers cannot overlap.
class PhysfsReader : public Reader {
 public:
  PhysfsReader(const std::vector<Item>& items, std::string zipPath) : m_items(items), m_zipPath(std::move(zipPath)) {}
  ~PhysfsReader() override {
    PHYSFS_unmount(m_zipPath.c_str());
    PHYSFS_deinit();
  }

  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override {
    const Item& item = m_items[index];
    PHYSFS_File* file = PHYSFS_openRead(item.zipName.c_str());
    if (!file) return 0;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    // A length above the item's size would overrun the caller's buffer, so it becomes -1 without a
    // read.
    const PHYSFS_sint64 got = length > 0 && length <= item.size ? PHYSFS_readBytes(file, buffer, length) : -1;
    PHYSFS_close(file);
    // An unknown length is -1 and leaves got at -1 too; the two match, which is why got >= 0 is
    // also tested.
    return got == length && got >= 0 ? static_cast<std::uint32_t>(got) : 0;
  }

 private:
  const std::vector<Item>& m_items;
  std::string m_zipPath;
};

}  // namespace

std::unique_ptr<Reader> MakePhysfsReader(const std::vector<Item>& items, const std::string& zipPath,
                                         const char* argv0, std::string& error) {
  if (!PHYSFS_init(argv0) || !PHYSFS_mount(zipPath.c_str(), nullptr, 1)) {
    // The error text must be fetched before the deinit, which discards PhysicsFS's state.
    error = std::string("PhysicsFS cannot mount the zip: ") + PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    PHYSFS_deinit();
    return nullptr;
  }
  return std::make_unique<PhysfsReader>(items, zipPath);
}

}  // namespace volbench
