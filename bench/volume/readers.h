// The ways the benchmark reads every item whole: the mounted volume, the same files
// on disk (plain system calls, and the engine's file class), the zip through
// PhysicsFS, and the volume's own compressed bytes held in memory, inflated with
// zlib and with libdeflate (the floors the volume can approach).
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
// Items as disk files with open, read and close: the fair baseline.
std::unique_ptr<Reader> MakeDiskReader(const std::vector<Item>& items);
// Items as disk files through the engine's file class.
std::unique_ptr<Reader> MakeClassFileReader(const std::vector<Item>& items);
// Items from the zip through PhysicsFS, which mounts it here and lets it go with the reader.
std::unique_ptr<Reader> MakePhysfsReader(const std::vector<Item>& items, const std::string& zipPath,
                                         const char* argv0, std::string& error);

// Every item's stored bytes, read once from the volume into memory.
class ChunkStore {
 public:
  struct Chunk {
    std::size_t offset;
    std::uint32_t storedSize;
    std::uint32_t size;
    bool packed;
  };
  // False with a reason when the volume does not hold the items as made.
  bool Load(const std::vector<Item>& items, const std::string& volumePath, std::string& error);
  const Chunk& At(std::size_t index) const { return m_chunks[index]; }
  const unsigned char* BytesOf(const Chunk& chunk) const { return m_bytes.data() + chunk.offset; }

 private:
  std::vector<unsigned char> m_bytes;
  std::vector<Chunk> m_chunks;
};

// The store's items inflated (or copied, when stored) with one reused zlib stream,
// or with one reused libdeflate decompressor; null with a reason on failure.
std::unique_ptr<Reader> MakeInflateReader(const ChunkStore& store, std::string& error);
std::unique_ptr<Reader> MakeLibdeflateReader(const ChunkStore& store, std::string& error);

}  // namespace volbench
