// The 64-byte trailer: building, encoding, and the recognition test.
#include <cstring>
#include <random>

#include "korvel_Compress.h"
#include "korvel_Volume.h"
#include "platform/random.h"
#include "volume_bytes.h"
#include "volume_crc.h"
#include "volume_error.h"

using namespace qelVolInternal;

// Builds and tests the record at a volume file's end that tells where the volume starts and where
// its directory lies. Writing fills a header from measured offsets, encodes it, takes the checksum
// over those bytes, and encodes again with the checksum in place. Reading finds the text id at the
// file's end, decodes the record, and tests checksum, version and offsets before handing anything
// out. Encoder and decoder must keep the same byte layout, in which two words each carry two
// packed fields.
void qelVolEncodeTrailer(const qelCVolume::CVolHeader& header, BYTE lpBytes[64]) {
  PutU32(lpBytes, header.m_dwThisCRC);
  PutU32(lpBytes + 4, header.m_dwSize);
  PutGuid(lpBytes + 8, header.m_guidCompression);
  PutGuid(lpBytes + 24, header.m_guidFamily);
  PutU32(lpBytes + 40, header.m_dwReserved | (DWORD{header.m_dwVersion} << 16));
  PutFileTime(lpBytes + 44, header.m_ftLastWriteTime);
  PutU32(lpBytes + 52, header.m_dwDirBackOffset | (DWORD{header.m_dwThisSize} << 24));
  std::memcpy(lpBytes + 56, header.m_szTextId, 8);
}

// Tests nothing itself, so the caller must check the checksum and the ranges. The word at 52 holds
// two fields: 0x400000C8 splits into a trailer size of 64 and a directory back offset of 200.
void qelVolDecodeTrailer(const BYTE lpBytes[64], qelCVolume::CVolHeader& header) {
  header.m_dwThisCRC = GetU32(lpBytes);
  header.m_dwSize = GetU32(lpBytes + 4);
  header.m_guidCompression = GetGuid(lpBytes + 8);
  header.m_guidFamily = GetGuid(lpBytes + 24);
  DWORD version = GetU32(lpBytes + 40);
  header.m_dwReserved = version & 0xFFFF;
  header.m_dwVersion = version >> 16;
  header.m_ftLastWriteTime = GetFileTime(lpBytes + 44);
  DWORD back = GetU32(lpBytes + 52);
  header.m_dwDirBackOffset = back & 0xFFFFFF;
  header.m_dwThisSize = back >> 24;
  std::memcpy(header.m_szTextId, lpBytes + 56, 8);
}

// Leaves out the first four bytes, which hold the checksum itself, so the result is the same
// before and after it is filled in.
DWORD qelVolTrailerCRC(const BYTE lpBytes[64]) { return VolumeCRC32(lpBytes + 4, 60); }

void qelVolMakeTrailer(qelCVolume::CVolHeader& header, DWORD dwSize, DWORD dwDirBackOffset,
                       const FILETIME& ftClosed, const GUID& guidFamily) {
  std::memset(&header, 0, sizeof header);
  std::memcpy(header.m_szTextId, qelVolTrailerTextId, 8);
  header.m_dwSize = dwSize;
  // Only 24 bits fit, as the top byte of the encoded word carries the trailer size;
  // qelVolWriteTrailer refuses larger offsets beforehand.
  header.m_dwDirBackOffset = dwDirBackOffset & 0xFFFFFF;
  header.m_dwThisSize = qelVolTrailerSize;
  header.m_guidCompression = qelGUID_CompressDeflate;
  header.m_guidFamily = guidFamily;
  header.m_dwVersion = qelVolVersion;
  header.m_dwReserved = 0;
  header.m_ftLastWriteTime = ftClosed;
  BYTE bytes[64];
  qelVolEncodeTrailer(header, bytes);
  header.m_dwThisCRC = qelVolTrailerCRC(bytes);
}

int qelVolRecognise(qelCVolMedium& file, qelCVolume::CVolHeader* lpHeader,
                    std::uint64_t* lpofStart) {
  std::uint64_t size = 0;
  // Below 9 bytes, size - 9 would wrap around.
  if (!file.GetSize(&size) || size < 9) return 0;
  BYTE tail[9];
  if (!file.ReadAt(size - 9, tail, 9)) return 0;
  if (std::memcmp(tail + 1, qelVolTrailerTextId, 8) != 0) return 0;
  // Trailers of up to 127 bytes are read; only their first 64 bytes count.
  DWORD thisSize = tail[0];
  // The lower bound keeps the 64-byte read inside the file; the last test keeps size - thisSize
  // from wrapping.
  if (thisSize < qelVolTrailerSize || thisSize >= 128 || size < thisSize) return 0;
  BYTE bytes[64];
  if (!file.ReadAt(size - thisSize, bytes, 64)) return 0;
  qelCVolume::CVolHeader header;
  qelVolDecodeTrailer(bytes, header);
  if (header.m_dwThisCRC != qelVolTrailerCRC(bytes)) return 0;
  // Integer division accepts versions 10000 to 10999.
  if (header.m_dwVersion / 1000 != 10) return 0;
  if (size < std::uint64_t{header.m_dwSize} + qelVolTrailerSize) return 0;
  // The directory chunk, header included, lies between the volume start and the trailer.
  if (header.m_dwDirBackOffset < qelVolChunkHeaderSize || header.m_dwDirBackOffset > header.m_dwSize)
    return 0;
  // Both results are optional and stay untouched unless every test has passed.
  if (lpHeader) *lpHeader = header;
  if (lpofStart) *lpofStart = size - qelVolTrailerSize - header.m_dwSize;
  return 1;
}

int qelVolIsReadable(LPCSTR lpszPathName, qelCVolume::CVolHeader* lpHeader,
                     std::uint64_t* lpofStart) {
  qelCVolDiskMedium file;
  if (!file.Open(lpszPathName, qelCVolDiskMedium::modeRead)) return 0;
  return qelVolRecognise(file, lpHeader, lpofStart);
}

// The offset counts back from the volume's end, where the trailer begins: start 436, size 1000 and
// back offset 200 give 1236.
std::uint64_t qelVolDirectoryPosition(const qelCVolume::CVolHeader& header, std::uint64_t ofStart) {
  return ofStart + header.m_dwSize - header.m_dwDirBackOffset;
}

void qelVolNewGuid(GUID& guid) {
  BYTE bytes[16];
  if (!plat::RandomBytes(bytes, sizeof bytes)) {
    std::random_device device;
    for (BYTE& b : bytes) b = static_cast<BYTE>(device());
  }
  guid = GetGuid(bytes);
  // Sets the version and variant bits of a random (version 4) GUID: a Data3 of 0xABCD becomes
  // 0x4BCD, and a Data4[0] of 0xFF becomes 0xBF.
  guid.Data3 = static_cast<WORD>((guid.Data3 & 0x0FFF) | 0x4000);
  guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
}

void qelVolWriteTrailer(qelCVolMedium& file, std::uint64_t ofStart, std::uint64_t ofDirectory,
                        qelCVolume::CVolHeader* lpHeader) {
  std::uint64_t end = 0;
  if (!file.GetSize(&end)) ThrowVolumeError("volume write failed");
  // A volume past 4 GiB, or a directory chunk of 16 MiB or more, cannot be
  // described by the trailer's fields: refuse rather than write a broken volume.
  if (ofStart > end || end - ofStart > 0xFFFFFFFFu || ofDirectory < ofStart ||
      ofDirectory + qelVolChunkHeaderSize > end || end - ofDirectory > 0xFFFFFFu)
    ThrowVolumeError("volume write failed");
  GUID family;
  qelVolNewGuid(family);
  qelCVolume::CVolHeader header;
  // The range checks above make both differences fit their fields, so the casts lose nothing.
  qelVolMakeTrailer(header, static_cast<DWORD>(end - ofStart), static_cast<DWORD>(end - ofDirectory),
                    plat::CurrentFileTime(), family);
  BYTE bytes[64];
  qelVolEncodeTrailer(header, bytes);
  if (!file.WriteAt(end, bytes, sizeof bytes)) ThrowVolumeError("volume write failed");
  // Follows the write, which would otherwise move the file's time away from the one stored in the
  // trailer.
  file.SetLastWriteTime(header.m_ftLastWriteTime);
  if (lpHeader) *lpHeader = header;
}
