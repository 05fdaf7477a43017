// Checks of the parameter module that report under the text the module is known
// by and give the condition back, so that the code can stop where going on
// would be unsafe (release builds only test the condition).
#pragma once
#include "korvel_Diag.h"

#if defined(QEL_DIAGNOSTIC)
inline bool qeliParCheck(bool fOk, qelSID idWhere, LPCSTR lpszText, LPCSTR lpszDesc, LPCSTR lpszBase) {
  if (!fOk) qeliActOnAnswer(qelCDiag::CheckFailed(idWhere, lpszText, lpszDesc, lpszBase));
  return fOk;
}
#define qeliPARCHECK(cond, text, desc, base) qeliParCheck(static_cast<bool>(cond), qelHERE('A'), (text), (desc), (base))
#else
#define qeliPARCHECK(cond, text, desc, base) static_cast<bool>(cond)
#endif

// Letter case ignored, as section and key names are compared everywhere here.
inline bool qeliParSameName(LPCSTR a, LPCSTR b) {
  if (!a || !b) return false;
  for (;; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
    if (!x) return true;
  }
}
