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

// Fills the store in the order of items, so that chunk i belongs to item i, which ReadItem relies
// on. The error must be empty on entry, because the result is judged by it alone. After a failure
// the chunks loaded so far remain.
bool ChunkStore::Load(const std::vector<Item>& items, const std::string& volumePath, std::string& error) {
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "in-memory floors");
  try {
    volume->Open(volumePath.c_str(), qelVolModeRead, qelVolPackDefault);
    for (const Item& item : items) {
      qelCVolume::CVolEntry entry;
      qelCVolume::CFileChunk chunk;
      // IsOpen comes first, so no lookup is made in a volume that did not open. The size
      // comparison ensures that a reader later writes no more than the item's planned size into
      // the buffer.
      if (!volume->IsOpen() || !volume->FindEntry(item.alias.c_str(), &entry, nullptr) ||
          !volume->GetItemChunk(entry, chunk) || chunk.m_dwSrcSize != item.size) {
        error = "the volume does not hold " + item.alias + " as made";
        break;
      }
      // An offset is kept rather than a pointer, because growing m_bytes for later items can move
      // it. After a first chunk of 100 stored bytes, the second starts at offset 100.
      Chunk slot{m_bytes.size(), chunk.m_wPackedFlag ? chunk.m_dwPackedSize : chunk.m_dwSrcSize, chunk.m_dwSrcSize,
                 chunk.m_wPackedFlag != 0};
      m_bytes.resize(slot.offset + slot.storedSize);
      // Skips the chunk's header, so that only the payload lands in memory.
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
  // Reached after success, a break or a caught engine exception alike.
  delete volume;
  return error.empty();
}

namespace {

// Stored chunks are copied; compressed ones go to the decoder.
class InMemoryReader : public Reader {
 public:
  explicit InMemoryReader(const ChunkStore& store) : m_store(store) {}
  // A failed inflation returns 0, which the callers see as a short read. The buffer must hold the
  // item's full size; its length is not passed in.
  std::uint32_t ReadItem(std::size_t index, unsigned char* buffer) override {
    const ChunkStore::Chunk& chunk = m_store.At(index);
    const unsigned char* stored = m_store.BytesOf(chunk);
    if (chunk.packed) return Inflate(stored, chunk.storedSize, buffer, chunk.size) ? chunk.size : 0;
    std::memcpy(buffer, stored, chunk.size);
    return chunk.size;
  }

 protected:
  // True when the bytes inflate to exactly `size` bytes.
  virtual bool Inflate(const unsigned char* stored, std::uint32_t storedSize, unsigned char* buffer,
                       std::uint32_t size) = 0;

 private:
  // Not owned: the store must outlive the reader.
  const ChunkStore& m_store;
};

class InflateReader : public InMemoryReader {
 public:
  using InMemoryReader::InMemoryReader;
  // Ends the stream only if Start succeeded.
  ~InflateReader() override {
    if (m_ready) inflateEnd(&m_stream);
  }
  // The volume's chunks are in the zlib format: the wrapper is checked as the volume checks it.
  bool Start() { return m_ready = inflateInit(&m_stream) == Z_OK; }

 protected:
  bool Inflate(const unsigned char* stored, std::uint32_t storedSize, unsigned char* buffer,
               std::uint32_t size) override {
    // Keeps the stream's allocated state but clears what the previous item left, even a failed
    // one. It also sets total_out to zero, which the size check below needs.
    inflateReset(&m_stream);
    // The cast only satisfies zlib's field type; inflate does not write to its input.
    m_stream.next_in = const_cast<Bytef*>(stored);
    m_stream.avail_in = storedSize;
    m_stream.next_out = buffer;
    m_stream.avail_out = size;
    // All input and output space is given at once. A stream that is too long runs out of space
    // before Z_STREAM_END; one that is too short ends, but fails the total_out comparison.
    return inflate(&m_stream, Z_FINISH) == Z_STREAM_END && m_stream.total_out == size;
  }

 private:
  z_stream m_stream{};
  bool m_ready = false;
};

class LibdeflateReader : public InMemoryReader {
 public:
  // The allocation can yield null, which a constructor cannot return, so the factory asks Ready
  // before handing the reader out.
  explicit LibdeflateReader(const ChunkStore& store)
      : InMemoryReader(store), m_decompressor(libdeflate_alloc_decompressor()) {}
  ~LibdeflateReader() override {
    if (m_decompressor) libdeflate_free_decompressor(m_decompressor);
  }
  bool Ready() const { return m_decompressor != nullptr; }

 protected:
  // The same checks as the volume's whole-item read: exact size, Adler-32.
  bool Inflate(const unsigned char* stored, std::uint32_t storedSize, unsigned char* buffer,
               std::uint32_t size) override {
    // With a null pointer for the actual size, libdeflate reports success only if the output fills
    // exactly size bytes.
    return libdeflate_zlib_decompress(m_decompressor, stored, storedSize, buffer, size, nullptr) ==
           LIBDEFLATE_SUCCESS;
  }

 private:
  libdeflate_decompressor* m_decompressor;
};

}  // namespace

// Returns null and sets the error when zlib cannot start; the unstarted reader is destroyed here.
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
