// What the bitmap functions share: the layout rules of a packed DIB, its
// block, the header check, and pixels to and from plain 0x00RRGGBB colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "korvel_Dib.h"

namespace qelDibInternal {

// Larger pictures are refused where pixels are unpacked.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;

std::uint64_t RowBytes(LONG nWidth, WORD wBitCount);
DWORD NumColors(const BITMAPINFOHEADER& h);
// Colour table bytes, with the three masks of BI_BITFIELDS.
DWORD TableBytes(const BITMAPINFOHEADER& h);
// The pixel bytes: rows times height, or the stored size of run-length data.
std::uint64_t ImageBytes(const BITMAPINFOHEADER& h);
// Null when width, height, planes, bit count, compression and colour count make a
// bitmap this module reads; else why not.
const char* CheckHeader(const BITMAPINFOHEADER& h);

// The masks a new BI_BITFIELDS DIB gets: 5-6-5 for 16 bits, 8-8-8 for 32.
void SetDefaultMasks(BITMAPINFOHEADER* h);
// A zeroed tracked block of that many bytes, or null.
BITMAPINFOHEADER* AllocDIB(std::uint64_t bytes);
inline RGBQUAD* Colors(BITMAPINFOHEADER* h) {
  return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(h) + h->biSize +
                                    (h->biCompression == BI_BITFIELDS ? 12 : 0));
}
inline const RGBQUAD* Colors(const BITMAPINFOHEADER* h) {
  return Colors(const_cast<BITMAPINFOHEADER*>(h));
}
inline DWORD* Masks(BITMAPINFOHEADER* h) {
  return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(h) + h->biSize);
}
inline const DWORD* Masks(const BITMAPINFOHEADER* h) { return Masks(const_cast<BITMAPINFOHEADER*>(h)); }
inline BYTE* Bits(BITMAPINFOHEADER* h) { return reinterpret_cast<BYTE*>(h) + h->biSize + TableBytes(*h); }
inline const BYTE* Bits(const BITMAPINFOHEADER* h) { return Bits(const_cast<BITMAPINFOHEADER*>(h)); }
// Writes the low `bytes` bytes of v at p, least significant first.
inline void PutLE(BYTE* p, DWORD v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

// Remembers why the last read or conversion failed and writes it to the log.
void Refuse(const std::string& reason);

// Pixels as 0x00RRGGBB, rows from the top; false (with the reason logged) when
// the DIB cannot be unpacked.
bool DecodePixels(const BITMAPINFOHEADER* lpDIB, std::vector<DWORD>& rgb);
// A new DIB of the format from such pixels; colours of 8 bits or fewer are chosen
// nearest from `table` (count entries, at most 2^bit count).
BITMAPINFOHEADER* EncodePixels(const std::vector<DWORD>& rgb, LONG nWidth, LONG nHeight,
                               WORD wBitCount, DWORD dwCompression, const RGBQUAD* table,
                               DWORD count);
// The colour table a conversion to wBitCount (8 or fewer) uses.
std::vector<RGBQUAD> TargetTable(const BITMAPINFOHEADER* lpSource, WORD wBitCount);

}  // namespace qelDibInternal
