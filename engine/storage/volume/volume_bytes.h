// Little-endian fields of the volume format, read and written byte by byte so
// that the layout never depends on how the compiler lays out a structure.
#pragma once
#include "korvel_Base.h"
#include "platform/filetime.h"
#include "platform/win_guid.h"

namespace qelVolInternal {

inline void PutU16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
inline void PutU32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
inline WORD GetU16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD GetU32(const BYTE* p) {
  return DWORD{p[0]} | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (DWORD{p[3]} << 24);
}

inline void PutGuid(BYTE* p, const GUID& g) {
  PutU32(p, g.Data1);
  PutU16(p + 4, g.Data2);
  PutU16(p + 6, g.Data3);
  for (int i = 0; i < 8; ++i) p[8 + i] = g.Data4[i];
}
inline GUID GetGuid(const BYTE* p) {
  GUID g{GetU32(p), GetU16(p + 4), GetU16(p + 6), {}};
  for (int i = 0; i < 8; ++i) g.Data4[i] = p[8 + i];
  return g;
}

inline void PutFileTime(BYTE* p, const FILETIME& ft) {
  PutU32(p, ft.dwLowDateTime);
  PutU32(p + 4, ft.dwHighDateTime);
}
inline FILETIME GetFileTime(const BYTE* p) { return FILETIME{GetU32(p), GetU32(p + 4)}; }

}  // namespace qelVolInternal
