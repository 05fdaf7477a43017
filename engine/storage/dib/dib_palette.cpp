// Palettes of DIBs and from colour arrays, fixed palettes, and colour masks.
#include "dib_internal.h"
#include "korvel_Tools.h"

using namespace qelDibInternal;

namespace {
// RGBQUAD stores blue first and PALETTEENTRY red first, so the members are matched by name and not
// copied as bytes.
win::PALETTEENTRY EntryOf(const RGBQUAD& q, BYTE flags) {
  return win::PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, flags};
}
}  // namespace

// Takes 1 to 256 colours, the size of the local array; other counts fail before the palette is
// touched.
BOOL CreatePaletteFromRGBQUAD(const RGBQUAD* lpColors, UINT nCount, plat::Palette* lpPalette) {
  if (!lpColors || !lpPalette || nCount == 0 || nCount > 256) return 0;
  win::PALETTEENTRY entries[256];
  for (UINT i = 0; i < nCount; ++i) entries[i] = EntryOf(lpColors[i], 0);
  return lpPalette->Create(entries, nCount) ? 1 : 0;
}

// The count is not known beforehand, so lpColors must have room for 256 entries. The palette's
// flags are dropped.
UINT CreateRGBQUADFromPalette(RGBQUAD* lpColors, const plat::Palette* lpPalette) {
  if (!lpColors || !lpPalette) return 0;
  win::PALETTEENTRY entries[256];
  const UINT n = lpPalette->GetEntries(0, 256, entries);
  for (UINT i = 0; i < n; ++i) lpColors[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  return n;
}

// Also writes the worked-out count into the header: an 8-bit DIB with biClrUsed 0 leaves with 256.
// The layout doesn't move, as NumColors gives the same number before and after. Other header sizes
// are refused.
BOOL CreateBIPalette(BITMAPINFOHEADER* lpInfo, plat::Palette* lpPalette) {
  if (!lpInfo || !lpPalette || lpInfo->biSize != sizeof(BITMAPINFOHEADER)) return 0;
  const DWORD count = NumColors(*lpInfo);
  lpInfo->biClrUsed = count;
  // Without a colour table the fixed all-purpose palette stands for the screen's halftone one.
  if (count == 0) return qelCreateUniversalPalette(lpPalette);
  return CreatePaletteFromRGBQUAD(Colors(lpInfo), count, lpPalette);
}

BOOL CreateDIBPalette(BITMAPINFOHEADER* lpDIB, plat::Palette* lpPalette) {
  return lpDIB ? CreateBIPalette(lpDIB, lpPalette) : 0;
}

// The flags are applied while copying from a temporary palette, so lpPalette isn't touched if the
// DIB yields none.
BOOL CreateDIBPaletteEx(BITMAPINFOHEADER* lpDIB, BYTE bFlags, plat::Palette* lpPalette) {
  plat::Palette plain;
  return CreateDIBPalette(lpDIB, &plain) && CopyPaletteEx(&plain, bFlags, lpPalette);
}

// The index itself is the colour: its low three bits give red and the next three green in steps of
// 32, the top two blue in steps of 64. Index 255 is therefore 224, 224, 192 and not white.
BOOL CreateSpectrumPalette(plat::Palette* lpPalette) {
  if (!lpPalette) return 0;
  win::PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i)
    entries[i] = win::PALETTEENTRY{static_cast<BYTE>((i % 8) * 32), static_cast<BYTE>((i / 8 % 8) * 32),
                                   static_cast<BYTE>((i / 64) * 64), 0};
  return lpPalette->Create(entries, 256) ? 1 : 0;
}

// Every entry gets bFlags in place of its own flags; CopyPalette keeps them.
BOOL CopyPaletteEx(const plat::Palette* lpSource, BYTE bFlags, plat::Palette* lpPalette) {
  if (!lpSource || !lpPalette || !lpSource->IsCreated()) return 0;
  win::PALETTEENTRY entries[256];
  const UINT n = lpSource->GetEntries(0, 256, entries);
  for (UINT i = 0; i < n; ++i) entries[i].peFlags = bFlags;
  return lpPalette->Create(entries, n) ? 1 : 0;
}

BOOL CopyPalette(const plat::Palette* lpSource, plat::Palette* lpPalette) {
  if (!lpSource || !lpPalette || !lpSource->IsCreated()) return 0;
  win::PALETTEENTRY entries[256];
  const UINT n = lpSource->GetEntries(0, 256, entries);
  return lpPalette->Create(entries, n) ? 1 : 0;
}

// There is no system palette with reserved colours here: the identity palette
// is the one built for a palette without static colours.
BOOL CreateIdentityPalette(const RGBQUAD* lpColors, UINT nCount, plat::Palette* lpPalette) {
  if (!lpPalette || (!lpColors && nCount)) return 0;
  if (nCount > 256) nCount = 256;
  win::PALETTEENTRY entries[256];
  for (UINT i = 0; i < 256; ++i)
    entries[i] = i < nCount ? EntryOf(lpColors[i], PC_NOCOLLAPSE) : win::PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE};
  // Set after the loop, so black and white hold the two ends whatever the caller passed. With 10
  // colours, entries 1 to 9 are the caller's, 10 to 254 black, and the caller's first colour is
  // lost.
  entries[0] = win::PALETTEENTRY{0, 0, 0, 0};
  entries[255] = win::PALETTEENTRY{255, 255, 255, 0};
  return lpPalette->Create(entries, 256) ? 1 : 0;
}

// Each step clears the lowest set bit, so the loop runs once per set bit: 1100 becomes 1000, then
// 0, giving 2.
int CountBits(DWORD dwMask) {
  int n = 0;
  for (; dwMask; dwMask &= dwMask - 1) ++n;
  return n;
}

// Bits are numbered from 0 at the low end, so 0x07E0 gives 5. An empty mask gives 255, which is no
// bit number; callers that shift by the result must allow for it.
int RightmostBit(DWORD dwMask) {
  if (!dwMask) return 255;
  int i = 0;
  while (!(dwMask & 1)) dwMask >>= 1, ++i;
  return i;
}

// Counts down from bit 31 as the mask moves up: 0x07E0 gives 10, and an empty mask 255 as in
// RightmostBit.
int LeftmostBit(DWORD dwMask) {
  if (!dwMask) return 255;
  int i = 31;
  while (!(dwMask & 0x80000000u)) dwMask <<= 1, --i;
  return i;
}

// A mask is valid when its set bits are adjacent, so that its span equals its bit count. 0x07E0
// spans bits 5 to 10, 6 of 6; 0x0500 spans 3 but has 2. An empty mask passes.
BOOL ValidMask(DWORD dwMask) {
  if (!dwMask) return 1;
  return LeftmostBit(dwMask) - RightmostBit(dwMask) + 1 == CountBits(dwMask);
}
