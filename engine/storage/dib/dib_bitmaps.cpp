// Device bitmaps: made from DIBs and read back into DIBs, copied, cropped and drawn
// through memory device contexts; the screen's palette facts.
#include <algorithm>

#include "dib_internal.h"

using namespace qelDibInternal;

namespace {

// The bitmap's pixels as the DIB codec takes them, or false.
bool PixelsOf(HBITMAP hBitmap, BITMAP& bm, std::vector<DWORD>& rgb) {
  // The pixels are read as one DWORD each, width times height of them with no padding between
  // rows, whatever depth the bitmap reports. A bitmap without reachable bits fails here, before
  // the pointer is used.
  if (!win::GetObject(hBitmap, &bm) || !bm.bmBits) return false;
  const DWORD* p = static_cast<const DWORD*>(bm.bmBits);
  rgb.assign(p, p + static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
  return true;
}

// Each colour arrives as 0x00RRGGBB, so the low byte is blue: 0x00FF8000 becomes blue 0, green
// 0x80, red 0xFF. The reserved byte is set to 0.
std::vector<RGBQUAD> QuadsOf(const DWORD* colours, UINT count) {
  std::vector<RGBQUAD> table(count);
  for (UINT i = 0; i < count; ++i)
    table[i] = RGBQUAD{static_cast<BYTE>(colours[i]), static_cast<BYTE>(colours[i] >> 8),
                       static_cast<BYTE>(colours[i] >> 16), 0};
  return table;
}

}  // namespace

// A null bitmap or a failed query gives 0 by 0, which DrawBitmap takes as nothing to draw.
SIZE GetBitmapSize(const CBitmap* pBitmap) {
  BITMAP bm{};
  if (!pBitmap || !pBitmap->GetBitmap(&bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// Without a source rectangle the whole bitmap is used; without a destination the source rectangle
// serves as one, so the picture lands unscaled at the source's own coordinates.
BOOL DrawBitmap(CDC* pDC, CBitmap* pBitmap, const RECT* lpDest, const RECT* lpSource) {
  const SIZE size = GetBitmapSize(pBitmap);
  if (!pDC || size.cx == 0) return 0;
  const RECT source = lpSource ? *lpSource : RECT{0, 0, size.cx, size.cy};
  const RECT dest = lpDest ? *lpDest : source;
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  memory.SelectObject(pBitmap);
  const int w = dest.right - dest.left, h = dest.bottom - dest.top;
  const int sw = source.right - source.left, sh = source.bottom - source.top;
  // Equal extents need no scaling and take the plain copy, which leaves the target's stretch mode
  // alone.
  if (w == sw && h == sh) return pDC->BitBlt(dest.left, dest.top, w, h, &memory, source.left, source.top, SRCCOPY);
  // COLORONCOLOR drops or repeats pixels instead of combining their bits. The former mode is put
  // back after the copy because the context belongs to the caller.
  const int mode = pDC->SetStretchBltMode(win::COLORONCOLOR);
  const BOOL result = pDC->StretchBlt(dest.left, dest.top, w, h, &memory, source.left, source.top, sw, sh, SRCCOPY);
  pDC->SetStretchBltMode(mode);
  return result;
}

// Draws at the bitmap's own size with x, y as the top left corner; unlike the overload with
// rectangles, it lets the caller choose the raster operation.
BOOL DrawBitmap(CDC* pDC, int x, int y, HBITMAP hBitmap, DWORD dwRop) {
  BITMAP bm{};
  if (!pDC || !win::GetObject(hBitmap, &bm)) return 0;
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  memory.SelectObject(hBitmap);
  return pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &memory, 0, 0, dwRop);
}

LPBITMAPINFOHEADER DIBFromBitmap(HBITMAP hBitmap, DWORD dwCompression, WORD wBitCount,
                                 const plat::Palette* lpPalette) {
  BITMAP bm{};
  std::vector<DWORD> rgb;
  if (!PixelsOf(hBitmap, bm, rgb)) return nullptr;
  // A bit count of 0 keeps the depth the bitmap reports.
  const WORD bits = wBitCount ? wBitCount : bm.bmBitsPixel;
  std::vector<RGBQUAD> table;
  if (bits <= 8) {
    // The colour table is chosen in order: the caller's palette, the bitmap's own table if it
    // fits, then a standard table. For 4 bits room is 16, so a 256-colour palette is cut to its
    // first 16 entries, while a 256-colour table of the bitmap's own is passed over for the
    // standard one.
    const DWORD room = 1u << bits;
    DWORD colours[256];
    const UINT own = win::GetDIBColorTable(hBitmap, 0, 256, colours);
    if (lpPalette && lpPalette->IsCreated()) {
      // CreateRGBQUADFromPalette may write up to 256 entries, so the vector has that size first
      // and shrinks to the real count afterwards.
      table.resize(256);
      table.resize(std::min<DWORD>(CreateRGBQUADFromPalette(table.data(), lpPalette), room));
    } else if (own && own <= room) {
      table = QuadsOf(colours, own);
    } else {
      table = TargetTable(nullptr, bits);
    }
  }
  // Rows come from the bitmap top first; the codec writes them bottom-up.
  return EncodePixels(rgb, bm.bmWidth, bm.bmHeight, bits, dwCompression, table.data(),
                      static_cast<DWORD>(table.size()));
}

HBITMAP BitmapFromDIB(const BITMAPINFOHEADER* lpDIB, const plat::Palette*) {
  std::vector<DWORD> rgb;
  if (!lpDIB || !DecodePixels(lpDIB, rgb)) return nullptr;
  // The section is 32 bits deep whatever the DIB's depth, since DecodePixels has already turned
  // indices into colours; hence no colour table is passed.
  return win::CreateDIBSection(lpDIB->biWidth, lpDIB->biHeight, 32, rgb.data(), nullptr, 0);
}

// Takes ownership of lpDIB: the block is freed on failure as well as on success, so a caller must
// not use or free it afterwards. The section keeps the DIB's bit count and, up to 8 bits, its
// colours.
HBITMAP DIBSectionFromDIB(BITMAPINFOHEADER* lpDIB) {
  std::vector<DWORD> rgb;
  HBITMAP section = nullptr;
  if (lpDIB && DecodePixels(lpDIB, rgb)) {
    const DWORD count = lpDIB->biBitCount <= 8 ? std::min<DWORD>(NumColors(*lpDIB), 256) : 0;
    std::vector<DWORD> colours(count);
    const RGBQUAD* table = Colors(lpDIB);
    for (DWORD i = 0; i < count; ++i)
      colours[i] = (DWORD{table[i].rgbRed} << 16) | (DWORD{table[i].rgbGreen} << 8) | table[i].rgbBlue;
    section = win::CreateDIBSection(lpDIB->biWidth, lpDIB->biHeight, lpDIB->biBitCount, rgb.data(), colours.data(),
                                    count);
  }
  // Freed last, because the header and the colour table are read from this block until the section
  // is made.
  GlobalFreeDIB(lpDIB);
  return section;
}

HBITMAP CropBitmap(HBITMAP hBitmap, const RECT* lpRect) {
  BITMAP bm{};
  if (!lpRect || !win::GetObject(hBitmap, &bm)) return nullptr;
  // The rectangle is clipped to the bitmap. For a 40 by 100 bitmap, {-5, 10, 50, 200} becomes {0,
  // 10, 40, 100} and the copy is 40 by 90.
  const RECT r{std::max<LONG>(lpRect->left, 0), std::max<LONG>(lpRect->top, 0),
               std::min<LONG>(lpRect->right, bm.bmWidth), std::min<LONG>(lpRect->bottom, bm.bmHeight)};
  HBITMAP copy = win::CreateBitmap(r.right - r.left, r.bottom - r.top);
  if (!copy) return nullptr;
  CDC from, to;
  from.CreateCompatibleDC(nullptr);
  to.CreateCompatibleDC(nullptr);
  from.SelectObject(hBitmap);
  to.SelectObject(copy);
  to.BitBlt(0, 0, r.right - r.left, r.bottom - r.top, &from, r.left, r.top, SRCCOPY);
  return copy;
}

HBITMAP CopyBitmap(HBITMAP hBitmap) {
  BITMAP bm{};
  if (!win::GetObject(hBitmap, &bm)) return nullptr;
  const RECT whole{0, 0, bm.bmWidth, bm.bmHeight};
  return CropBitmap(hBitmap, &whole);
}

int PalEntriesOnDevice(const CDC* pDC) {
  if (!pDC) return 0;
  // Only a palette device has a system palette to size; others are judged by their colour count or
  // depth. The depth is capped at 24, so 32 bits a pixel yield 1 << 24, or 16777216.
  if (pDC->GetDeviceCaps(win::RASTERCAPS) & win::RC_PALETTE) return pDC->GetDeviceCaps(win::SIZEPALETTE);
  const int colours = pDC->GetDeviceCaps(win::NUMCOLORS);
  // More than 8 bits a pixel report no count; the colours are those of the bits.
  return colours > 0 ? colours : 1 << std::min(pDC->GetDeviceCaps(win::BITSPIXEL), 24);
}

// The screen is true colour: it has no system palette to copy or to reset.
const plat::Palette* GetSystemPalette() { return nullptr; }

BOOL ClearSystemPalette() { return 0; }
