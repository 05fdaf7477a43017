// Changing a DIB's colour depth, compression or palette.
#include <cstring>

#include "dib_internal.h"
#include "korvel_Memory.h"

using namespace qelDibInternal;

namespace {

// A bit count of 0 means keep the source's depth, and only then does the source matter: an 8-bit
// DIB may ask for RLE8 with 0, but not for RLE4. BI_BITFIELDS needs an explicit 16 or 32.
bool FormatAllowed(WORD source, WORD bits, DWORD compression) {
  switch (bits) {
    case 0:
      return compression == BI_RGB || (compression == BI_RLE8 && source == 8) ||
             (compression == BI_RLE4 && source == 4);
    case 1: case 24: return compression == BI_RGB;
    case 4: return compression == BI_RGB || compression == BI_RLE4;
    case 8: return compression == BI_RGB || compression == BI_RLE8;
    case 16: case 32: return compression == BI_RGB || compression == BI_BITFIELDS;
    default: return false;
  }
}

// Every conversion goes through plain colours: decode, pick a table for 8 bits or fewer, encode
// into a new block. The source is left as it was, and decoding first means TargetTable reads a
// header that has passed the checks.
LPBITMAPINFOHEADER Convert(const BITMAPINFOHEADER* lpDIB, WORD bits, DWORD compression) {
  std::vector<DWORD> rgb;
  if (!DecodePixels(lpDIB, rgb)) return nullptr;
  std::vector<RGBQUAD> table;
  if (bits <= 8) table = TargetTable(lpDIB, bits);
  return EncodePixels(rgb, lpDIB->biWidth, lpDIB->biHeight, bits, compression, table.data(),
                      static_cast<DWORD>(table.size()));
}

}  // namespace

// Works between depths of 16 bits and up, so no colour table is involved; a bit count of 0 is
// refused here. The source stays with the caller.
LPBITMAPINFOHEADER ConvertRGBDIB(const BITMAPINFOHEADER* lpDIB, DWORD dwCompression, WORD wBitCount) {
  if (!lpDIB || lpDIB->biBitCount < 16 || wBitCount < 16) return nullptr;
  if (!FormatAllowed(lpDIB->biBitCount, wBitCount, dwCompression)) return nullptr;
  return Convert(lpDIB, wBitCount, dwCompression);
}

// On success the old DIB is freed and the caller must go on with the returned one. On null the old
// DIB is untouched and still the caller's.
LPBITMAPINFOHEADER ChangeDIBFormat(BITMAPINFOHEADER* lpDIB, WORD wBitCount, DWORD dwCompression) {
  if (!lpDIB || !FormatAllowed(lpDIB->biBitCount, wBitCount, dwCompression)) return nullptr;
  const WORD bits = wBitCount ? wBitCount : lpDIB->biBitCount;
  LPBITMAPINFOHEADER result = nullptr;
  if (lpDIB->biBitCount > 8 && bits > 8) result = ConvertRGBDIB(lpDIB, dwCompression, bits);
  if (!result) result = Convert(lpDIB, bits, dwCompression);
  if (result) GlobalFreeDIB(lpDIB);
  return result;
}

// Changes the DIB inside its own block, so the caller's pointer stays good. The pixels are decoded
// with the old colours and matched again to the nearest new ones, so indices may change along with
// the table.
BOOL ChangeDIBPalette(BITMAPINFOHEADER* lpDIB, const plat::Palette* lpPalette) {
  if (!lpDIB || !lpPalette || !lpPalette->IsCreated() || lpDIB->biBitCount > 8) return 0;
  std::vector<RGBQUAD> table(256);
  DWORD count = CreateRGBQUADFromPalette(table.data(), lpPalette);
  // The DIB's table keeps its size: the palette's first entries fill it.
  const DWORD room = NumColors(*lpDIB);
  if (count > room) count = room;
  std::vector<DWORD> rgb;
  if (!DecodePixels(lpDIB, rgb)) return 0;
  LPBITMAPINFOHEADER redone =
      EncodePixels(rgb, lpDIB->biWidth, lpDIB->biHeight, lpDIB->biBitCount, lpDIB->biCompression, table.data(), count);
  if (!redone) return 0;
  // A run-length DIB whose new runs need more room than its block cannot change in place.
  const std::uint64_t size = std::uint64_t{redone->biSize} + TableBytes(*redone) + ImageBytes(*redone);
  // The encoder writes only repeated runs, so literal ones can grow: five differing RLE8 pixels
  // take 8 bytes as a literal run but 10 as five runs of one. The block is compared before
  // anything is overwritten, which leaves the DIB intact on refusal.
  if (size > qelMemSize(lpDIB)) {
    GlobalFreeDIB(redone);
    return 0;
  }
  std::memcpy(lpDIB, redone, static_cast<size_t>(size));
  GlobalFreeDIB(redone);
  return 1;
}
