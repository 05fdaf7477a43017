// The life cycle's statics and the queries over them.
#include "lifecycle_internal.h"
#include "platform/window.h"

namespace qeli_life {

HWND g_hWndMain = nullptr;
int g_fWindowActive = 0;
// Shift, J, Q, Z.
const UINT g_nPassKey[4] = {0x10, 0x4A, 0x51, 0x5A};
int g_nPassPos = 0;
int fEnumOnce = 1;
int fOnce = 1;

}  // namespace qeli_life

int qelIsWindowActive() { return qeli_life::g_fWindowActive; }

HWND qelGetHwnd() { return qeli_life::g_hWndMain; }

HWND qelGetHwnd(HWND hWnd) {
  if (!hWnd) return nullptr;
  // Every window has a style word; anything else reads 0.
  if (win::GetWindowLong(hWnd, win::GWL_STYLE) == 0) return nullptr;
  return hWnd;
}
