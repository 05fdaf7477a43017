// The zip writer: little-endian records in the layout every zip reader expects.
#include "zip_writer.h"

#include <cstring>

namespace volbench {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint16_t kVersion = 20;  // deflate and folders
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// 2001-01-01 00:00:00 in the DOS form; the benchmark has no use for real times.
constexpr std::uint16_t kDosTime = 0;
// Years count from 1980 in the bits from 9 up, the month sits in bits 5 to 8 and the day in bits 0
// to 4: 21, 1 and 1 give 0x2A21.
constexpr std::uint16_t kDosDate = (21 << 9) | (1 << 5) | 1;

// Low byte first by shifting, whatever the host's byte order. Through Put32, 0x04034b50 becomes
// the bytes 50 4B 03 04.
void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

ZipWriter::ZipWriter() = default;

ZipWriter::~ZipWriter() {
  if (m_file) std::fclose(m_file);
  // The stream lives until here, not until Close, because each Add reuses it.
  if (m_deflateReady) deflateEnd(&m_deflate);
}

bool ZipWriter::Open(const std::string& path, int zlibLevel) {
  m_file = std::fopen(path.c_str(), "wb");
  if (!m_file) return false;
  // Negative window bits: raw deflate, without the zlib wrapper.
  m_deflateReady = deflateInit2(&m_deflate, zlibLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  return m_deflateReady;
}

bool ZipWriter::Put(const std::string& bytes) {
  // A failure sticks: later calls write nothing, so no record can follow a damaged one.
  if (m_failed || !m_file || std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
  // The offset is counted here rather than asked from the file, and must stay the position of the
  // next record.
  m_offset += bytes.size();
  return !m_failed;
}

bool ZipWriter::Add(const std::string& name, const void* data, std::uint32_t size) {
  // The directory holds the entry count and name length in 16 bits. A refusal here or on the next
  // line does not mark the writer as failed.
  if (m_failed || !m_deflateReady || m_entries.size() >= 0xFFFF || name.size() > 0xFFFF) return false;
  if (m_offset > 0xFFFFFFFFull) return false;
  Entry entry{name, kDeflated, static_cast<std::uint32_t>(crc32(0, static_cast<const Bytef*>(data), size)), 0,
              size, static_cast<std::uint32_t>(m_offset)};

  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
  // the entry.
  m_packed.resize(deflateBound(&m_deflate, size));
  // The reset also returns total_out to zero, which the packed size is read from.
  deflateReset(&m_deflate);
  m_deflate.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(data));
  m_deflate.avail_in = size;
  m_deflate.next_out = m_packed.data();
  m_deflate.avail_out = static_cast<uInt>(m_packed.size());
  if (deflate(&m_deflate, Z_FINISH) != Z_STREAM_END) return m_failed = true, false;
  entry.packedSize = static_cast<std::uint32_t>(m_deflate.total_out);
  const void* stored = m_packed.data();
  // Equal sizes count as no gain. An empty item deflates to 2 bytes, so it is stored with size 0.
  if (entry.packedSize >= size) {
    entry.method = kStored;
    entry.packedSize = size;
    stored = data;
  }

  std::string header;
  Put32(header, kLocalSignature);
  Put16(header, kVersion);
  Put16(header, 0);  // flags: sizes and CRC are in this header
  Put16(header, entry.method);
  Put16(header, kDosTime);
  Put16(header, kDosDate);
  Put32(header, entry.crc);
  Put32(header, entry.packedSize);
  Put32(header, entry.size);
  Put16(header, static_cast<std::uint16_t>(name.size()));
  Put16(header, 0);  // no extra field
  header += name;
  if (!Put(header)) return false;
  if (!Put(std::string(static_cast<const char*>(stored), entry.packedSize))) return false;
  // The entry is recorded after both writes succeed, so the directory lists complete entries only.
  m_entries.push_back(entry);
  return true;
}

bool ZipWriter::Close() {
  if (!m_file) return false;
  // Taken before the directory is written, because the end record must point to its first byte.
  const std::uint64_t directoryStart = m_offset;
  std::string directory;
  for (const Entry& entry : m_entries) {
    Put32(directory, kCentralSignature);
    Put16(directory, kVersion);  // made by: the DOS attribute form
    Put16(directory, kVersion);
    Put16(directory, 0);
    Put16(directory, entry.method);
    Put16(directory, kDosTime);
    Put16(directory, kDosDate);
    Put32(directory, entry.crc);
    Put32(directory, entry.packedSize);
    Put32(directory, entry.size);
    Put16(directory, static_cast<std::uint16_t>(entry.name.size()));
    Put16(directory, 0);  // extra field
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // first disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    // Where this entry's local header starts, as noted by Add before writing it.
    Put32(directory, entry.offset);
    directory += entry.name;
  }
  Put(directory);
  std::string end;
  Put32(end, kEndSignature);
  Put16(end, 0);
  Put16(end, 0);
  // The count appears twice, for this disk and for the whole archive; they agree in a one-disk
  // zip.
  Put16(end, static_cast<std::uint16_t>(m_entries.size()));
  Put16(end, static_cast<std::uint16_t>(m_entries.size()));
  Put32(end, static_cast<std::uint32_t>(directory.size()));
  Put32(end, static_cast<std::uint32_t>(directoryStart));
  Put16(end, 0);  // comment
  Put(end);
  // Add checks where an entry starts, not where it ends, so the last one can still push the
  // directory beyond the 32-bit offset.
  if (directoryStart > 0xFFFFFFFFull) m_failed = true;
  // fclose writes out buffered bytes, so its result is part of the outcome. It runs even after an
  // earlier failure, to release the file.
  if (std::fclose(m_file) != 0) m_failed = true;
  m_file = nullptr;
  return !m_failed;
}

}  // namespace volbench
