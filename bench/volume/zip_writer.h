// A small zip writer: one file of local headers with their data, then the central
// directory. Entries are deflated (raw deflate, as zips hold it) or stored when
// deflate does not make them smaller. No zip64: under 4 GB and 65,535 entries.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace volbench {

class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Creates or empties the file; false when it cannot.
  bool Open(const std::string& path, int zlibLevel);
  // One entry under a name with slashes; false on a write failure or a full zip.
  bool Add(const std::string& name, const void* data, std::uint32_t size);
  // Writes the central directory and closes; false when any step failed.
  bool Close();

 private:
  struct Entry {
    std::string name;
    std::uint16_t method;
    std::uint32_t crc, packedSize, size, offset;
  };
  bool Put(const std::string& bytes);

  std::FILE* m_file = nullptr;
  z_stream m_deflate{};
  bool m_deflateReady = false;
  bool m_failed = false;
  std::uint64_t m_offset = 0;
  std::vector<Entry> m_entries;
  std::vector<unsigned char> m_packed;
};

}  // namespace volbench
