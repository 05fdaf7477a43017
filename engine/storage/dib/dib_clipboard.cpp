// The clipboard's picture as a DIB.
#include <cstring>
#include <vector>

#include "korvel_Dib.h"
#include "platform/clipboard.h"

LPBITMAPINFOHEADER GetDIBFromClipboard(HWND hWnd) {
  int nWidth = 0, nHeight = 0;
  std::vector<unsigned> pixels;
  if (!plat::GetClipboardImage(nWidth, nHeight, pixels)) return nullptr;
  LPBITMAPINFOHEADER lpDIB = CreateRGBDIB(nWidth, nHeight, 32, BI_RGB);
  BYTE* lpBits = nullptr;
  if (!lpDIB || !GetDIBPointers(lpDIB, nullptr, nullptr, &lpBits)) {
    GlobalFreeDIB(lpDIB);
    return nullptr;
  }
  // 32-bit rows need no padding; the DIB's first row is the picture's bottom one.
  const std::size_t nRow = static_cast<std::size_t>(nWidth);
  for (int y = 0; y < nHeight; ++y)
    std::memcpy(lpBits + static_cast<std::size_t>(nHeight - 1 - y) * nRow * 4, pixels.data() + y * nRow, nRow * 4);
  return lpDIB;
}
