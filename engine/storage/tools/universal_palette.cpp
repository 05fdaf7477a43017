// The fixed 256-colour palette: black ends, a grey ramp and a 6x6x6 colour cube.
#include "korvel_Tools.h"

int qelCreateUniversalPalette(plat::Palette* lpPalette) {
  if (!lpPalette) return 0;
  win::PALETTEENTRY entries[256] = {};  // 0 to 9 and 246 to 255 stay black
  for (int k = 0; k < 20; ++k) {
    win::PALETTEENTRY& e = entries[10 + k];
    e.peRed = e.peBlue = static_cast<BYTE>(256 * k / 20);
    e.peGreen = static_cast<BYTE>(266 * k / 20);
  }
  int i = 30;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r, ++i) {
        entries[i].peRed = static_cast<BYTE>(256 * r / 6);
        entries[i].peGreen = static_cast<BYTE>(256 * g / 6);
        entries[i].peBlue = static_cast<BYTE>(256 * b / 6);
      }
  return lpPalette->Create(entries, 256) ? 1 : 0;
}
