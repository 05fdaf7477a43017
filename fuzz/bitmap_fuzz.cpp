// Bitmap files from untrusted bytes: read, then unpacked by a conversion and
// drawn onto a small surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvel_Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  BITMAPINFOHEADER* dib = ReadDIBFromBytes(data, static_cast<DWORD>(size));
  if (!dib) return 0;
  // A few compressed bytes can claim millions of pixels, and converting those held the
  // target to a few dozen runs a second; the game's pictures are far smaller.
  const std::int64_t height = dib->biHeight < 0 ? -std::int64_t{dib->biHeight} : dib->biHeight;
  if (std::int64_t{dib->biWidth} * height > (1 << 18)) {
    GlobalFreeDIB(dib);
    return 0;
  }
  static std::vector<DWORD> pixels(40 * 30);
  qelCDIBSurface surface{pixels.data(), 40, 30, 40};
  DIBBlt(&surface, -3, 2, 50, 20, dib, 1, 0, SRCCOPY);
  BITMAPINFOHEADER* copy = CopyDIB(dib);
  BITMAPINFOHEADER* wide = ChangeDIBFormat(copy, 24, BI_RGB);
  GlobalFreeDIB(wide ? wide : copy);  // a failed change leaves the copy alive
  GlobalFreeDIB(dib);
  return 0;
}
