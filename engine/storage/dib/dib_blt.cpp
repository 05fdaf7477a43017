// Drawing a DIB onto a 32-bit surface, unscaled or stretched (nearest pixel),
// and filling a rectangle when there is no DIB.
#include "dib_internal.h"
#include "korvel_Diag.h"

using namespace qelDibInternal;

namespace {

// Starting at 0 for a negative x or y and stopping at the surface's edge clips the rectangle: x =
// -3 with w = 10 fills columns 0 to 6. A rectangle wholly outside writes nothing and still
// succeeds.
bool Fill(qelCDIBSurface* s, int x, int y, int w, int h, DWORD rop) {
  if (rop != BLACKNESS && rop != WHITENESS) {
    qelCHECK(rop == BLACKNESS || rop == WHITENESS, "a fill without a bitmap is BLACKNESS or WHITENESS");
    return false;
  }
  const DWORD colour = rop == WHITENESS ? 0xFFFFFFu : 0;
  for (int j = y < 0 ? 0 : y; j < y + h && j < s->nHeight; ++j)
    for (int i = x < 0 ? 0 : x; i < x + w && i < s->nWidth; ++i) s->lpPixels[j * s->nPitch + i] = colour;
  return true;
}

// The pitch is counted in pixels, not bytes, and may exceed the width. The pixel loops index by
// row times pitch plus column and rely on these checks.
bool SurfaceOk(const qelCDIBSurface* s) {
  return s && s->lpPixels && s->nWidth >= 0 && s->nHeight >= 0 && s->nPitch >= s->nWidth;
}

}  // namespace

BOOL StretchDIBBlt(qelCDIBSurface* lpSurface, int x, int y, int nWidth, int nHeight,
                   const BITMAPINFOHEADER* lpDIB, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                   DWORD dwRop) {
  if (!SurfaceOk(lpSurface) || nWidth <= 0 || nHeight <= 0) return 0;
  // The fill comes before the SRCCOPY check because it takes BLACKNESS or WHITENESS instead.
  if (!lpDIB) return Fill(lpSurface, x, y, nWidth, nHeight, dwRop);
  qelCHECK(dwRop == SRCCOPY, "a bitmap is drawn with SRCCOPY");
  if (dwRop != SRCCOPY || nSrcWidth <= 0 || nSrcHeight <= 0) return 0;
  std::vector<DWORD> rgb;
  if (!DecodePixels(lpDIB, rgb)) return 0;
  const long long w = lpDIB->biWidth, h = lpDIB->biHeight;
  for (int j = 0; j < nHeight; ++j) {
    const int dy = y + j;
    if (dy < 0 || dy >= lpSurface->nHeight) continue;
    // Each target row maps to a source row counted from the top, rounding down: 2 source rows over
    // 4 target rows give 0, 0, 1, 1. The 64-bit product keeps large extents from overflowing.
    const long long sy = ySrc + static_cast<long long>(j) * nSrcHeight / nHeight;
    if (sy < 0 || sy >= h) continue;
    for (int i = 0; i < nWidth; ++i) {
      const int dx = x + i;
      if (dx < 0 || dx >= lpSurface->nWidth) continue;
      const long long sx = xSrc + static_cast<long long>(i) * nSrcWidth / nWidth;
      // Target pixels whose source lies outside the picture keep their old colour; the call still
      // returns 1.
      if (sx < 0 || sx >= w) continue;
      lpSurface->lpPixels[dy * lpSurface->nPitch + dx] = rgb[static_cast<size_t>(sy * w + sx)];
    }
  }
  return 1;
}

BOOL DIBBlt(qelCDIBSurface* lpSurface, int x, int y, int nWidth, int nHeight,
            const BITMAPINFOHEADER* lpDIB, int xSrc, int ySrc, DWORD dwRop) {
  // Equal source and target extents make the scaling an identity, since i * n / n is i, so the
  // clipping and the fill without a DIB are shared.
  return StretchDIBBlt(lpSurface, x, y, nWidth, nHeight, lpDIB, xSrc, ySrc, nWidth, nHeight, dwRop);
}
