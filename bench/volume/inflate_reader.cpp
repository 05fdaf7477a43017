// The floor: the volume's own chunk bytes, read once into memory, then inflated
// with one reused zlib stream (or copied, for stored chunks) per item.
#include <zlib.h>

#include <cstring>

#include "korvel_Exception.h"
#include "korvel_Volume.h"
#include "readers.h"

namespace volbench {

struct InflateReader::Inflater {
  z_stream stream{};
  bool ready = false;
  ~Inflater() {
    if (ready) inflateEnd(&stream);
  }
};

InflateReader::~InflateReader() = default;

std::unique_ptr<InflateReader> InflateReader::Load(const std::vector<Item>& items, const std::string& volumePath,
                                                   std::string& error) {
  std::unique_ptr<InflateReader> reader(new InflateReader);
  reader->m_inflater = std::make_unique<Inflater>();
  // The volume's chunks are in the zlib format: the wrapper is checked as the volume checks it.
  reader->m_inflater->ready = inflateInit(&reader->m_inflater->stream) == Z_OK;
  if (!reader->m_inflater->ready) {
    error = "zlib cannot start inflating";
    return nullptr;
  }
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "inflate floor");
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
      Chunk slot{reader->m_bytes.size(), chunk.m_wPackedFlag ? chunk.m_dwPackedSize : chunk.m_dwSrcSize,
                 chunk.m_dwSrcSize, chunk.m_wPackedFlag != 0};
      reader->m_bytes.resize(slot.offset + slot.storedSize);
      if (!volume->GetFile()->ReadAt(volume->GetItemPosition(entry) + qelVolChunkHeaderSize,
                                     reader->m_bytes.data() + slot.offset, slot.storedSize)) {
        error = "cannot read the chunk of " + item.alias;
        break;
      }
      reader->m_chunks.push_back(slot);
    }
  } catch (qelCException* e) {
    e->Ignore();
    error = "the volume cannot be read";
  }
  delete volume;
  if (!error.empty()) return nullptr;
  return reader;
}

std::uint32_t InflateReader::ReadItem(std::size_t index, unsigned char* buffer) {
  const Chunk& chunk = m_chunks[index];
  const unsigned char* stored = m_bytes.data() + chunk.offset;
  if (!chunk.packed) {
    std::memcpy(buffer, stored, chunk.size);
    return chunk.size;
  }
  z_stream& z = m_inflater->stream;
  inflateReset(&z);
  z.next_in = const_cast<Bytef*>(stored);
  z.avail_in = chunk.storedSize;
  z.next_out = buffer;
  z.avail_out = chunk.size;
  if (inflate(&z, Z_FINISH) != Z_STREAM_END) return 0;
  return static_cast<std::uint32_t>(z.total_out);
}

}  // namespace volbench
