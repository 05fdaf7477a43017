// Reading items through the engine: from the mounted volumes by alias, and from
// disk through the engine's file class.
#include "korvel_Exception.h"
#include "korvel_File.h"
#include "korvel_VolFile.h"
#include "readers.h"

namespace volbench {
namespace {

// Engine and class-library failures become a failed read, which the benchmark reports.
template <class Read>
std::uint32_t Guarded(Read read) {
  try {
    return read();
  } catch (qelCException* e) {
    e->Ignore();
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}

class VolumeReader : public Reader {
 public:
  explicit VolumeReader(const std::vector<Item>& items) : m_items(items) {}
  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override {
    const Item& item = m_items[index];
    return Guarded([&]() -> std::uint32_t {
      // A new file object per item, as a game loading its data has.
      qelCVolFile file;
      if (!file.Open(item.alias.c_str(), CFile::modeRead | qelCVolFile::openExact)) return 0;
      const DWORD length = file.GetLength();
      const UINT got = length <= item.size ? file.Read(buffer, length) : 0;
      file.Close();
      return got == length ? got : 0;
    });
  }

 private:
  const std::vector<Item>& m_items;
};

class ClassFileReader : public Reader {
 public:
  explicit ClassFileReader(const std::vector<Item>& items) : m_items(items) {}
  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override {
    const Item& item = m_items[index];
    return Guarded([&]() -> std::uint32_t {
      qelCFile file;
      if (!file.Open(item.diskPath.c_str(), CFile::modeRead | CFile::shareDenyWrite, nullptr, qelCFile::SEARCH_NO))
        return 0;
      const DWORD length = file.GetLength();
      const UINT got = length <= item.size ? file.Read(buffer, length) : 0;
      file.Close();
      return got == length ? got : 0;
    });
  }

 private:
  const std::vector<Item>& m_items;
};

}  // namespace

std::unique_ptr<Reader> MakeVolumeReader(const std::vector<Item>& items) {
  return std::make_unique<VolumeReader>(items);
}

std::unique_ptr<Reader> MakeClassFileReader(const std::vector<Item>& items) {
  return std::make_unique<ClassFileReader>(items);
}

}  // namespace volbench
