// zlaunchpic: draws the launcher's picture, 300 by 212 pixels of 24 bits: an oval
// of deepening green with the three tabs of its buttons and slider.
//
//   zlaunchpic OUT.bmp
#include <cmath>
#include <cstdio>

#include "korvel_Dib.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zlaunchpic OUT.bmp\n", stderr);
    return 2;
  }
  const int width = 300, height = 212;
  BITMAPINFOHEADER* dib = CreateRGBDIB(width, height, 24, BI_RGB);
  BYTE* bits = nullptr;
  if (!dib || !GetDIBPointers(dib, nullptr, nullptr, &bits)) return 1;
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    BYTE* row = bits + (height - 1 - y) * rowBytes;  // rows are stored bottom-up
    for (int x = 0; x < width; ++x) {
      const double dx = (x - 110.0) / 107.0, dy = (y - 106.5) / 102.5, d = std::sqrt(dx * dx + dy * dy);
      int r = 60, g = 40, b = 20;  // the tabs: dark wood
      if (d <= 1.0) {
        r = static_cast<int>(30 + 40 * (1 - d));
        g = static_cast<int>(90 + 120 * (1 - d));
        b = static_cast<int>(40 + 30 * (1 - d));
        if (d > 0.96) r = g = b = 20;  // the rim
      }
      row[3 * x] = static_cast<BYTE>(b);
      row[3 * x + 1] = static_cast<BYTE>(g);
      row[3 * x + 2] = static_cast<BYTE>(r);
    }
  }
  const int ok = WriteDIB(argv[1], dib);
  GlobalFreeDIB(dib);
  if (!ok) std::fprintf(stderr, "zlaunchpic: cannot write %s\n", argv[1]);
  return ok ? 0 : 1;
}
