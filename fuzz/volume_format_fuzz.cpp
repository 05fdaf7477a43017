// Volume format: any bytes as a whole file, and any bytes as the body of a
// volume whose trailer is sound, so that the directory and chunk checks are
// reached without the fuzzer having to forge a CRC.
#include <cstdint>
#include <cstring>

#include "korvel_Memory.h"
#include "korvel_Volume.h"

namespace {

void Walk(qelCVolMedium& file, std::uint64_t start, const qelCVolume::CVolHeader& header) {
  qelCVolDirectory dir;
  if (!dir.Read(file, start, header)) return;
  for (DWORD i = 0; i < dir.GetCount(); ++i) {
    qelCVolume::CVolEntry e;
    dir.GetEntry(i, e);
    if (!(e.m_dwFlags & qelCVolume::CVolEntry::validEntry)) continue;
    volatile std::size_t sink = std::strlen(dir.GetAlias(e)) + std::strlen(dir.GetSrcName(e));
    DWORD size = 0;
    if (const BYTE* d = dir.GetDirData(e, &size))
      for (DWORD k = 0; k < size; ++k) sink = sink + d[k];
    (void)sink;
    if ((e.m_dwFlags & qelCVolume::CVolEntry::validFileData) && e.m_dwSrcSize) {
      BYTE* data = nullptr;
      if (qelVolReadChunk(file, start + e.m_ofFileData, start + header.m_dwSize, &data, &size))
        qelMemFree(data);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  {
    qelCVolMemoryMedium file(data, size);
    qelCVolume::CVolHeader header;
    std::uint64_t start = 0;
    if (qelVolRecognise(file, &header, &start)) Walk(file, start, header);
  }
  if (size < 4) return 0;
  // First four bytes: the back offset; the rest: the volume body.
  DWORD back = data[0] | (data[1] << 8) | (data[2] << 16) | (DWORD{data[3]} << 24);
  qelCVolMemoryMedium file(data + 4, size - 4);
  qelCVolume::CVolHeader header;
  qelVolMakeTrailer(header, static_cast<DWORD>(size - 4), back, FILETIME{0, 0}, GUID{});
  BYTE bytes[64];
  qelVolEncodeTrailer(header, bytes);
  file.WriteAt(size - 4, bytes, 64);
  std::uint64_t start = 0;
  if (qelVolRecognise(file, &header, &start)) Walk(file, start, header);
  return 0;
}
