// Text equality as the label tables compare labels.
#include "korvel_Array.h"

namespace {
// Only A to Z fold, whatever the locale says about other characters.
char FoldAZ(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

int qelStrEqual(LPCSTR lpDest, LPCSTR lpSource, int fCaseSensitive) {
  if (!lpDest || !lpSource) return lpDest == lpSource;
  if (fCaseSensitive) return std::strcmp(lpDest, lpSource) == 0;
  for (;; ++lpDest, ++lpSource) {
    if (FoldAZ(*lpDest) != FoldAZ(*lpSource)) return 0;
    if (!*lpDest) return 1;
  }
}
