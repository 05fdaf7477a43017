// The layout of a packed DIB: colour counts, table and image sizes, the header
// check, and the facts and copies of a whole DIB.
#include <cstring>

#include "dib_internal.h"
#include "korvel_Diag.h"
#include "korvel_Memory.h"

namespace qelDibInternal {

// Rows are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is
// 4 units, so 16 bytes. A negative width counts as 0.
std::uint64_t RowBytes(LONG nWidth, WORD wBitCount) {
  return (static_cast<std::uint64_t>(nWidth < 0 ? 0 : nWidth) * wBitCount + 31) / 32 * 4;
}

// A stated colour count wins at any depth. Otherwise up to 8 bits mean a full table, such as 16
// entries for 4 bits, and deeper formats have none.
DWORD NumColors(const BITMAPINFOHEADER& h) {
  if (h.biClrUsed) return h.biClrUsed;
  return h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
}

// The masks' 12 bytes are the same ones Colors() steps over, and Bits() starts after this total,
// so the three must change together.
DWORD TableBytes(const BITMAPINFOHEADER& h) {
  return NumColors(h) * 4 + (h.biCompression == BI_BITFIELDS ? 12 : 0);
}

// The length of run-length data can't be worked out from the dimensions, so the header's
// biSizeImage is taken as it stands.
std::uint64_t ImageBytes(const BITMAPINFOHEADER& h) {
  if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) return h.biSizeImage;
  return RowBytes(h.biWidth, h.biBitCount) * static_cast<std::uint64_t>(h.biHeight < 0 ? 0 : h.biHeight);
}

// Callers treat a non-null result as refusal. The bit count is settled before it is used as a
// shift further down; biSize is not looked at here, and DecodePixels tests it itself.
const char* CheckHeader(const BITMAPINFOHEADER& h) {
  if (h.biWidth <= 0 || h.biHeight <= 0) return "its width and height are not both positive";
  if (h.biPlanes != 1) return "its plane count is not 1";
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return "its bit count is not 1, 4, 8, 16, 24 or 32";
  }
  switch (h.biCompression) {
    case BI_RGB: break;
    case BI_RLE8: if (h.biBitCount != 8) return "RLE8 needs 8 bits a pixel"; break;
    case BI_RLE4: if (h.biBitCount != 4) return "RLE4 needs 4 bits a pixel"; break;
    case BI_BITFIELDS:
      if (h.biBitCount != 16 && h.biBitCount != 32) return "colour masks need 16 or 32 bits a pixel";
      break;
    default: return "its compression is not one of RGB, RLE8, RLE4 and bit fields";
  }
  if (h.biClrUsed > 256) return "it names more than 256 colours";
  // A 4-bit index reaches 16 entries, so 17 colours are refused. The encoder also relies on this
  // limit when it stores indices in a byte.
  if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount))
    return "it names more colours than its bit count can address";
  return nullptr;
}

// The block's header must be filled in first, because Masks() finds its place through biSize.
// Formats without masks are left alone, since those bytes hold their table or pixels.
void SetDefaultMasks(BITMAPINFOHEADER* h) {
  if (h->biCompression != BI_BITFIELDS) return;
  DWORD* m = Masks(h);
  const bool sixteen = h->biBitCount == 16;
  m[0] = sixteen ? 0xF800 : 0xFF0000;
  m[1] = sixteen ? 0x07E0 : 0xFF00;
  m[2] = sixteen ? 0x001F : 0xFF;
}

// The lower bound leaves room for the header, the upper one keeps the cast to DWORD exact. The
// zeroing matters: EncodePixels ORs 1-bit and 4-bit pixels into the rows, and row padding stays 0.
BITMAPINFOHEADER* AllocDIB(std::uint64_t bytes) {
  if (bytes < sizeof(BITMAPINFOHEADER) || bytes > 0x7FFFFFFFu) return nullptr;
  void* p = qelMemAlloc(static_cast<DWORD>(bytes), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  if (p) std::memset(p, 0, static_cast<size_t>(bytes));
  return static_cast<BITMAPINFOHEADER*>(p);
}

}  // namespace qelDibInternal

using namespace qelDibInternal;

void DIBInfo(const BITMAPINFOHEADER* lpDIB, BITMAPINFOHEADER* lpInfo) {
  if (!lpDIB || !lpInfo) return;
  // The short core header has no size or colour fields, so only its own bytes are copied and the
  // rest of lpInfo keeps its contents.
  if (lpDIB->biSize == sizeof(BITMAPCOREHEADER)) {
    std::memcpy(lpInfo, lpDIB, sizeof(BITMAPCOREHEADER));
    return;
  }
  *lpInfo = *lpDIB;
  // Zero fields are filled in on the copy, not on the DIB. Run-length data with no stored size
  // stays at 0.
  if (lpInfo->biSizeImage == 0) lpInfo->biSizeImage = static_cast<DWORD>(ImageBytes(*lpInfo));
  if (lpInfo->biClrUsed == 0) lpInfo->biClrUsed = NumColors(*lpInfo);
}

WORD DIBNumColors(const void* lpDIB) {
  return lpDIB ? static_cast<WORD>(NumColors(*static_cast<const BITMAPINFOHEADER*>(lpDIB))) : 0;
}

// The three masks of a BI_BITFIELDS DIB are counted too, so this is the whole distance from the
// header to the pixels.
DWORD ColorTableSize(const void* lpDIB) {
  return lpDIB ? TableBytes(*static_cast<const BITMAPINFOHEADER*>(lpDIB)) : 0;
}

BOOL GetDIBResolution(const BITMAPINFOHEADER* lpDIB, LONG* lpWidth, LONG* lpHeight) {
  if (!lpDIB) return 0;
  if (lpWidth) *lpWidth = lpDIB->biWidth;
  if (lpHeight) *lpHeight = lpDIB->biHeight;
  return 1;
}

DWORD GetDIBColorUsed(const BITMAPINFOHEADER* lpDIB) { return lpDIB ? lpDIB->biClrUsed : 0; }
DWORD GetDIBCompression(const BITMAPINFOHEADER* lpDIB) { return lpDIB ? lpDIB->biCompression : 0; }
WORD GetDIBBitCount(const BITMAPINFOHEADER* lpDIB) { return lpDIB ? lpDIB->biBitCount : 0; }

// The pointers lead into the DIB's own block and end with it. Each output may be null; the header
// is not checked, so it must already be sound.
BOOL GetDIBPointers(BITMAPINFOHEADER* lpDIB, BITMAPINFOHEADER** lplpHeader, RGBQUAD** lplpColors,
                    BYTE** lplpBits) {
  if (!lpDIB) return 0;
  if (lplpHeader) *lplpHeader = lpDIB;
  if (lplpColors) *lplpColors = Colors(lpDIB);
  if (lplpBits) *lplpBits = Bits(lpDIB);
  return 1;
}

// Makes an empty DIB of 8 bits or more, without run-length forms. A 10 by 2 picture of 24 bits has
// 32-byte rows, so 40 header bytes and 64 pixel bytes make 104.
LPBITMAPINFOHEADER CreateRGBDIB(LONG nWidth, LONG nHeight, WORD wBitCount, DWORD dwCompression) {
  if (wBitCount != 8 && wBitCount != 16 && wBitCount != 24 && wBitCount != 32) return nullptr;
  if (dwCompression != BI_RGB && dwCompression != BI_BITFIELDS) return nullptr;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = nWidth;
  h.biHeight = nHeight;
  h.biPlanes = 1;
  h.biBitCount = wBitCount;
  h.biCompression = dwCompression;
  if (CheckHeader(h)) return nullptr;
  // The field is only 32 bits wide, but the allocation below adds up the 64-bit sizes, so an
  // oversized picture is refused there.
  h.biSizeImage = static_cast<DWORD>(ImageBytes(h));
  // 8 bits keep room for a whole colour table, which the caller fills.
  BITMAPINFOHEADER* dib = AllocDIB(std::uint64_t{h.biSize} + TableBytes(h) + ImageBytes(h));
  if (!dib) return nullptr;
  *dib = h;
  SetDefaultMasks(dib);
  return dib;
}

// Copies the whole block by its recorded size, not by what the header describes, so lpDIB must be
// the start of a block from the tracked allocator.
LPBITMAPINFOHEADER CopyDIB(const BITMAPINFOHEADER* lpDIB) {
  if (!lpDIB) return nullptr;
  const DWORD size = qelMemSize(const_cast<BITMAPINFOHEADER*>(lpDIB));
  BITMAPINFOHEADER* copy = AllocDIB(size);
  if (copy) std::memcpy(copy, lpDIB, size);
  return copy;
}

BOOL CopyDIBData(BITMAPINFOHEADER* lpTarget, const BITMAPINFOHEADER* lpSource) {
  if (!lpTarget || !lpSource) return 0;
  const DWORD target = qelMemSize(lpTarget);
  const DWORD source = qelMemSize(const_cast<BITMAPINFOHEADER*>(lpSource));
  // The smaller of the two block sizes bounds the copy, so neither block is overrun.
  std::memcpy(lpTarget, lpSource, target < source ? target : source);
  return 1;
}

void GlobalFreeDIB(BITMAPINFOHEADER* lpDIB) { qelMemFree(lpDIB); }
