// Volumes from untrusted bytes: opened as a volume object and every item read,
// whole and in small pieces. Any bytes as a whole file, and any bytes as the body
// of a volume whose trailer is sound, so that directories and items are reached
// without the fuzzer having to forge a CRC.
#include <cstdint>
#include <cstring>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Volume.h"

namespace {

// Items claiming more are read only in part: their claim is already bounded by
// their packed size, and inflating it whole would only slow the search down.
constexpr DWORD kWholeReadLimit = 1u << 20;

void ReadInPieces(qelCVolume& volume, const qelCVolume::CVolEntry& entry) {
  qelHANDLE h = qelCVolume::LowLevelConnectTo(volume.GetFile(), 1, qelVolPackDefault);
  bool opened = false;
  try {
    DWORD size = qelCVolume::LowLevelOpen(h, volume.GetItemPosition(entry), volume.GetVolumeEnd());
    opened = true;
    BYTE piece[997];
    DWORD left = size < kWholeReadLimit ? size : kWholeReadLimit / 16;
    left -= qelCVolume::LowLevelRead(h, nullptr, left / 3);  // skipped
    while (left) {
      DWORD got = qelCVolume::LowLevelRead(h, piece, sizeof piece);
      if (!got || got >= left) break;
      left -= got;
    }
  } catch (qelCException* e) {
    e->Ignore();
  }
  // Closing a chunk that is being read writes nothing and cannot fail.
  if (opened) qelCVolume::LowLevelClose(h, nullptr, 0);
  qelCVolume::LowLevelDisconnect(h);
}

void Walk(qelCVolMedium& file) {
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "fuzz");
  volume->Open(&file, qelVolModeRead, qelVolPackDefault);
  for (DWORD i = 0; volume->IsOpen() && i < volume->GetEntryCount(); ++i) {
    qelCVolume::CVolEntry entry;
    volume->GetEntry(i, entry);
    if (!(entry.m_dwFlags & qelCVolume::CVolEntry::validEntry)) continue;
    LPCSTR alias = volume->GetEntryAlias(entry);
    qelCVolStatus status;
    volume->FileGetStatus(alias, status);
    DWORD size = 0;
    volume->FileGetDirData(alias, &size);
    if (!(entry.m_dwFlags & qelCVolume::CVolEntry::validFileData) || !entry.m_dwSrcSize) continue;
    if (entry.m_dwSrcSize <= kWholeReadLimit) {
      qelCVolCountingMedium sink;
      try {
        volume->EntryUnpack(i, &sink);
      } catch (qelCException* e) {
        e->Ignore();
      }
    }
    ReadInPieces(*volume, entry);
  }
  delete volume;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  {
    qelCVolMemoryMedium file(data, size);
    Walk(file);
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
  Walk(file);
  return 0;
}
