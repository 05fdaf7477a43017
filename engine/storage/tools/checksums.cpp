// The three checksums over byte buffers.
#include <zlib.h>

#include <array>

#include "korvel_Tools.h"

namespace {

// CRC-16/X-25: polynomial 0x1021 processed bit-reflected.
constexpr std::array<WORD, 256> MakeCrc16Table() {
  std::array<WORD, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0x8408u : c >> 1;
    table[i] = static_cast<WORD>(c);
  }
  return table;
}
constexpr std::array<WORD, 256> kCrc16Table = MakeCrc16Table();

}  // namespace

WORD qelCtrlSum16(const void* lpData, DWORD dwLength) {
  unsigned high = dwLength & 0xFF;
  unsigned low = 0xFF;
  if (lpData) {
    const BYTE* p = static_cast<const BYTE*>(lpData);
    for (DWORD i = 0; i < dwLength; ++i) {
      low = (low - p[i]) & 0xFF;
      high ^= p[i];
    }
  }
  return static_cast<WORD>(high << 8 | low);
}

WORD qelCRC16(const void* lpData, DWORD dwLength) {
  if (!lpData || !dwLength) return 0;
  const BYTE* p = static_cast<const BYTE*>(lpData);
  unsigned crc = 0xFFFF;
  for (DWORD i = 0; i < dwLength; ++i) crc = (crc >> 8) ^ kCrc16Table[(crc ^ p[i]) & 0xFF];
  crc ^= 0xFFFF;
  return static_cast<WORD>((crc & 0xFF) << 8 | crc >> 8);
}

// zlib's crc32 is this very function (reflected 0xEDB88320, complemented on entry and
// exit, a null pointer giving 0) and faster than a byte-wise table.
DWORD qelCRC32(DWORD dwCrc, const void* lpData, DWORD dwLength) {
  if (!lpData) return 0;
  return static_cast<DWORD>(crc32(dwCrc, static_cast<const Bytef*>(lpData), dwLength));
}
