// The 36-byte directory entry.
#include "korvel_Volume.h"
#include "volume_bytes.h"

using namespace qelVolInternal;

// The first field packs the id into the low 24 bits and the flags into the top 8: id 5 with flags
// 3 gives 0x03000005. A larger id would run into the flags.
void qelVolEncodeEntry(const qelCVolume::CVolEntry& entry, BYTE lpBytes[36]) {
  PutU32(lpBytes, entry.m_dwEntryId | (DWORD{entry.m_dwFlags} << 24));
  PutU32(lpBytes + 4, entry.m_ofFileData);
  PutU32(lpBytes + 8, entry.m_odFileAlias);
  PutU32(lpBytes + 12, entry.m_odDirData);
  PutU32(lpBytes + 16, entry.m_odSrcName);
  PutU32(lpBytes + 20, entry.m_dwSrcSize);
  PutU32(lpBytes + 24, entry.m_dwSrcAttributes);
  PutFileTime(lpBytes + 28, entry.m_ftLastWriteTime);
}

// Reverses qelVolEncodeEntry field by field. Offsets and sizes are taken as they stand, with no
// range check.
void qelVolDecodeEntry(const BYTE lpBytes[36], qelCVolume::CVolEntry& entry) {
  DWORD id = GetU32(lpBytes);
  entry.m_dwEntryId = id & 0xFFFFFF;
  entry.m_dwFlags = id >> 24;
  entry.m_ofFileData = GetU32(lpBytes + 4);
  entry.m_odFileAlias = GetU32(lpBytes + 8);
  entry.m_odDirData = GetU32(lpBytes + 12);
  entry.m_odSrcName = GetU32(lpBytes + 16);
  entry.m_dwSrcSize = GetU32(lpBytes + 20);
  entry.m_dwSrcAttributes = GetU32(lpBytes + 24);
  entry.m_ftLastWriteTime = GetFileTime(lpBytes + 28);
}
