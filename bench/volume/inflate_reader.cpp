// The floors: the volume's chunk bytes, read once into memory, then inflated per
// item with one reused zlib stream or one reused libdeflate decompressor (stored
// chunks are copied).
#include <libdeflate.h>
#include <zlib.h>

#include <cstring>

#include "korvel_Exception.h"
#include "korvel_Volume.h"
#include "readers.h"

namespace volbench {

bool ChunkStore::Load(const std::vector<Item>& items, const std::string& volumePath, std::string& error) {
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "in-memory floors");
  try {
    volume->Open(volumePath.c_str(), qelVolModeRead, qelVolPackDefault);
    for (const Item& item : items) {
      qelCVolume::CVolEntry entry;
      qelCVolume::CFileChunk chunk;
      if (!volume->IsOpen() || !volume->FindEntry(item.alias.c_str(), &entry, nullptr) ||
          !volume->GetItemChunk(entry, chunk) || chunk.m_dwSrcSize != item.size) {
        error = "the volume does not hold " + item.alias + " as made";
        break;
      }
      Chunk slot{m_bytes.size(), chunk.m_wPackedFlag ? chunk.m_dwPackedSize : chunk.m_dwSrcSize, chunk.m_dwSrcSize,
                 chunk.m_wPackedFlag != 0};
      m_bytes.resize(slot.offset + slot.storedSize);
      if (!volume->GetFile()->ReadAt(volume->GetItemPosition(entry) + qelVolChunkHeaderSize,
                                     m_bytes.data() + slot.offset, slot.storedSize)) {
        error = "cannot read the chunk of " + item.alias;
        break;
      }
      m_chunks.push_back(slot);
    }
  } catch (qelCException* e) {
    e->Ignore();
    error = "the volume cannot be read";
  }
  delete volume;
  return error.empty();
}

namespace {

class InflateReader : public Reader {
 public:
  explicit InflateReader(const ChunkStore& store) : m_store(store) {}
  ~InflateReader() override {
    if (m_ready) inflateEnd(&m_stream);
  }
  // The volume's chunks are in the zlib format: the wrapper is checked as the volume checks it.
  bool Start() { return m_ready = inflateInit(&m_stream) == Z_OK; }

  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override {
    const ChunkStore::Chunk& chunk = m_store.At(index);
    const unsigned char* stored = m_store.BytesOf(chunk);
    if (!chunk.packed) {
      std::memcpy(buffer, stored, chunk.size);
      return chunk.size;
    }
    inflateReset(&m_stream);
    m_stream.next_in = const_cast<Bytef*>(stored);
    m_stream.avail_in = chunk.storedSize;
    m_stream.next_out = buffer;
    m_stream.avail_out = chunk.size;
    if (inflate(&m_stream, Z_FINISH) != Z_STREAM_END) return 0;
    return static_cast<std::uint32_t>(m_stream.total_out);
  }

 private:
  const ChunkStore& m_store;
  z_stream m_stream{};
  bool m_ready = false;
};

class LibdeflateReader : public Reader {
 public:
  explicit LibdeflateReader(const ChunkStore& store)
      : m_store(store), m_decompressor(libdeflate_alloc_decompressor()) {}
  ~LibdeflateReader() override {
    if (m_decompressor) libdeflate_free_decompressor(m_decompressor);
  }
  bool Ready() const { return m_decompressor != nullptr; }

  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override {
    const ChunkStore::Chunk& chunk = m_store.At(index);
    const unsigned char* stored = m_store.BytesOf(chunk);
    if (!chunk.packed) {
      std::memcpy(buffer, stored, chunk.size);
      return chunk.size;
    }
    // The same checks as the volume's whole-item read: exact size, Adler-32.
    if (libdeflate_zlib_decompress(m_decompressor, stored, chunk.storedSize, buffer, chunk.size, nullptr) !=
        LIBDEFLATE_SUCCESS)
      return 0;
    return chunk.size;
  }

 private:
  const ChunkStore& m_store;
  libdeflate_decompressor* m_decompressor;
};

}  // namespace

std::unique_ptr<Reader> MakeInflateReader(const ChunkStore& store, std::string& error) {
  auto reader = std::make_unique<InflateReader>(store);
  if (reader->Start()) return reader;
  error = "zlib cannot start inflating";
  return nullptr;
}

std::unique_ptr<Reader> MakeLibdeflateReader(const ChunkStore& store, std::string& error) {
  auto reader = std::make_unique<LibdeflateReader>(store);
  if (reader->Ready()) return reader;
  error = "libdeflate cannot make a decompressor";
  return nullptr;
}

}  // namespace volbench
