// The small chunks of a volume open for reading, held in memory once read: runs of
// neighbouring small chunks come in one read each, so that a small item costs no
// read of its own. Bounded: past kCacheLimit bytes the held runs are dropped.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "korvel_Volume.h"

namespace qelVolInternal {

// A chunk's bytes in memory: its header and what follows, as far as the chunk reaches.
struct ChunkView {
  std::shared_ptr<const BYTE[]> owner;  // keeps lpBytes alive while a stream reads them
  const BYTE* lpBytes = nullptr;
  DWORD dwBytes = 0;
};

// One chunk of the volume: where it starts (from the volume's start) and how far it
// can reach (up to the next chunk or the directory).
struct ChunkPlace {
  DWORD ofStart = 0;
  DWORD dwRoom = 0;
};

class SmallChunkCache {
 public:
  // A chunk with at most this much room is a small one.
  static constexpr DWORD kSmallChunk = 16 * 1024;
  // Neighbouring small chunks are read together up to this many bytes.
  static constexpr DWORD kRunLimit = 64 * 1024;
  // Bytes held at most for one volume.
  static constexpr DWORD kCacheLimit = 4u << 20;

  // chunkOf: by entry index, the index into places (sorted by start, one per chunk)
  // of the entry's chunk, or -1 for none.
  SmallChunkCache(qelCVolMedium* lpFile, std::uint64_t ofVolumeStart, const std::vector<ChunkPlace>& places,
                  const std::vector<std::int32_t>& chunkOf);
  SmallChunkCache(const SmallChunkCache&) = delete;
  SmallChunkCache& operator=(const SmallChunkCache&) = delete;

  // The bytes of a small entry's chunk, read with its run when not held; false for an
  // entry whose chunk is not small or whose run cannot be read.
  bool View(DWORD dwIndex, ChunkView& view);

 private:
  struct Run {
    DWORD ofStart = 0;  // from the volume's start
    DWORD dwBytes = 0;
    std::shared_ptr<const BYTE[]> bytes;  // null until read
  };
  struct Place {
    std::int32_t nRun = -1;
    DWORD dwAt = 0;    // from the run's start
    DWORD dwRoom = 0;
  };
  bool Load(Run& run);

  qelCVolMedium* m_lpFile;
  std::uint64_t m_ofVolumeStart;
  std::vector<Run> m_Runs;
  std::vector<Place> m_Places;  // by entry index
  std::uint64_t m_dwHeld = 0;   // bytes of the runs read and held
};

}  // namespace qelVolInternal
