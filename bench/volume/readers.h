// The four ways the benchmark reads every item whole: the mounted volume, the same
// files on disk, the zip through PhysicsFS, and plain inflate of the volume's own
// compressed bytes held in memory (the floor the volume can approach).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data_set.h"

namespace volbench {

class Reader {
 public:
  virtual ~Reader() = default;
  // Reads item `index` whole into the buffer (room for its size); the bytes
  // delivered, 0 on any failure.
  virtual std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) = 0;
};

// Items by alias from the mounted volumes (the volume must be mounted).
std::unique_ptr<Reader> MakeVolumeReader(const std::vector<Item>& items);
// Items as disk files through the engine's file class.
std::unique_ptr<Reader> MakeDiskReader(const std::vector<Item>& items);
// Items from the zip through PhysicsFS, which mounts it here and lets it go with the reader.
std::unique_ptr<Reader> MakePhysfsReader(const std::vector<Item>& items, const std::string& zipPath,
                                         const char* argv0, std::string& error);

// The volume's chunks held in memory, inflated (or copied when stored) per item.
class InflateReader : public Reader {
 public:
  ~InflateReader() override;
  // Loads every item's stored bytes from the volume; null with a reason on failure.
  static std::unique_ptr<InflateReader> Load(const std::vector<Item>& items, const std::string& volumePath,
                                             std::string& error);
  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override;
  bool IsPacked(std::size_t index) const { return m_chunks[index].packed; }
  std::uint64_t StoredBytes() const { return m_bytes.size(); }

 private:
  struct Chunk {
    std::size_t offset;
    std::uint32_t storedSize;
    std::uint32_t size;
    bool packed;
  };
  InflateReader() = default;
  std::vector<unsigned char> m_bytes;
  std::vector<Chunk> m_chunks;
  struct Inflater;
  std::unique_ptr<Inflater> m_inflater;
};

}  // namespace volbench
