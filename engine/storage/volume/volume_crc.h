// The standard CRC-32 that the volume format records (reflected 0xEDB88320,
// register complemented on entry and exit, 0 for no bytes).
#pragma once
#include <zlib.h>

#include "korvel_Base.h"

namespace qelVolInternal {

// zlib's crc32 is that same checksum.
inline DWORD VolumeCRC32(const void* lpData, DWORD dwSize) {
  return static_cast<DWORD>(crc32(0, static_cast<const Bytef*>(lpData), dwSize));
}

}  // namespace qelVolInternal
