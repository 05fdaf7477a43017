// The standard CRC-32 that the volume format records (reflected 0xEDB88320,
// register complemented on entry and exit, 0 for no bytes).
#pragma once
#include "korvel_Base.h"
#include "korvel_Tools.h"

namespace qelVolInternal {

inline DWORD VolumeCRC32(const void* lpData, DWORD dwSize) { return qelCRC32(0, lpData, dwSize); }

}  // namespace qelVolInternal
