// Window classes, and the module, icon, cursor and brush handles a class names.
#include "platform/fail.h"
#include "platform/process.h"
#include "window_state.h"

namespace win {
namespace {

// Makes a handle out of a plain number. Such handles are only compared or passed along and must
// never be dereferenced. The different high parts keep icons, cursors and brushes apart.
template <typename H>
H Token(std::uintptr_t value) {
  return reinterpret_cast<H>(value);
}

}  // namespace

// Only the program itself can be asked for, and it gets the same non-null value each time.
HINSTANCE GetModuleHandle(LPCSTR name) {
  if (name) PLAT_UNSUPPORTED("GetModuleHandle of a named module");
  return Token<HINSTANCE>(0x400000);
}

// Keeps the low 16 bits of the name, which hold a numeric resource id: id 101 gives 0x20065.
HICON LoadIcon(HINSTANCE, LPCSTR name) {
  // No resources exist here; the token only has to be a valid, non-null handle.
  return Token<HICON>(0x20000 | (reinterpret_cast<std::uintptr_t>(name) & 0xFFFF));
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance || name != IDC_ARROW) PLAT_UNSUPPORTED("LoadCursor other than the system arrow");
  return Token<HCURSOR>(0x30000 | 32512);
}

HGDIOBJ GetStockObject(int object) {
  if (object != BLACK_BRUSH) PLAT_UNSUPPORTED("GetStockObject other than BLACK_BRUSH");
  return Token<HGDIOBJ>(0x40000 | BLACK_BRUSH);
}

// Stores a copy of the class under its name, for CreateWindowEx to look up. Bad arguments and
// duplicates set the last error and return 0, while features that are not supported go to
// PLAT_UNSUPPORTED.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    plat::SetLastError(87);
    return 0;
  }
  if (wc->style & ~(CS_HREDRAW | CS_VREDRAW)) PLAT_UNSUPPORTED("window class style");
  if (wc->cbClsExtra || wc->cbWndExtra) PLAT_UNSUPPORTED("window class extra bytes");
  if (wc->lpszMenuName) PLAT_UNSUPPORTED("window class menu");
  auto& classes = plat::wnd::Classes();
  std::string name = wc->lpszClassName;
  // A second registration is refused and leaves the first one, with its procedure, unchanged.
  if (classes.count(name)) {
    plat::SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  classes[name] = plat::wnd::WindowClass{name, wc->lpfnWndProc, wc->style, wc->hInstance};
  // Atoms only need to be non-zero and distinct.
  static ATOM next = 0xC000;
  return next++;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto& classes = plat::wnd::Classes();
  // A null name is treated like an unknown class.
  auto it = className ? classes.find(className) : classes.end();
  if (it == classes.end()) {
    plat::SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return 0;
  }
  // A class stays registered as long as local windows of it exist.
  if (plat::wnd::CountLocalOfClass(it->first) > 0) {
    plat::SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return 0;
  }
  classes.erase(it);
  return 1;
}

}  // namespace win
