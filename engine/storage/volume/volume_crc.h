// The standard CRC-32 that the volume format records (reflected 0xEDB88320,
// register complemented on entry and exit, 0 for no bytes).
#pragma once
#include <libdeflate.h>

#include "korvel_Base.h"

namespace qelVolInternal {

// libdeflate's CRC-32 is the same function as the checksum tools' (zlib's), several
// times faster on the stored items that every read checks.
inline DWORD VolumeCRC32(DWORD dwCrc, const void* lpData, DWORD dwSize) {
  return lpData ? libdeflate_crc32(dwCrc, lpData, dwSize) : 0;
}
inline DWORD VolumeCRC32(const void* lpData, DWORD dwSize) { return VolumeCRC32(0, lpData, dwSize); }

}  // namespace qelVolInternal
