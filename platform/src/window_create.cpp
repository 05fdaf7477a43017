// Creating, showing and destroying top-level windows.

#include <algorithm>
#include <cstdio>

#include "platform/fail.h"
#include "platform/process.h"
#include "platform/sdl_window.h"
#include "sdl_api.h"
#include "window_instance.h"
#include "window_state.h"

namespace plat::wnd {
namespace {

// Three times the 320 by 200 view where the screen has room for it, else less.
void DefaultSize(int& width, int& height) {
  // These bounds stand if the display query fails without filling them in.
  SDL_Rect usable{0, 0, 1024, 768};
  plat::Sdl().GetDisplayUsableBounds(0, &usable);
  // A usable area of 1024 by 768 keeps 3, giving 960 by 600; 800 by 600 drops to 2, giving 640 by
  // 400. The scale stops at 1 even if that does not fit.
  int scale = 3;
  while (scale > 1 && (320 * scale > usable.w || 200 * scale > usable.h)) --scale;
  width = 320 * scale;
  height = 200 * scale;
}

}  // namespace
}  // namespace plat::wnd

namespace win {

using plat::wnd::Window;

// Checks the request, creates a hidden SDL window, registers its record and sends WM_CREATE, and
// shows the window only at the end. The procedure can thus refuse or destroy the window before it
// is ever seen.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
  if (exStyle) PLAT_UNSUPPORTED("CreateWindowEx with an extended style");
  if (parent || menu) PLAT_UNSUPPORTED("CreateWindowEx of a child window or with a menu");
  // Visibility is not part of the shape; it is acted on by the ShowWindow call at the end.
  DWORD shape = style & ~WS_VISIBLE;
  if (shape != WS_OVERLAPPEDWINDOW && shape != WS_POPUP)
    PLAT_UNSUPPORTED("window style other than WS_OVERLAPPEDWINDOW or WS_POPUP");
  if (!className) PLAT_UNSUPPORTED("CreateWindowEx without a class name");
  const plat::wnd::WindowClass* cls = plat::wnd::FindClass(className);
  if (!cls) {
    plat::SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (!plat::StartSdlVideo()) return nullptr;
  if (plat::wnd::CurrentThreadId() != plat::wnd::WindowThread())
    PLAT_UNSUPPORTED("windows on more than one thread");

  int w = width, h = height;
  // One default dimension is enough to replace both, even if the other was given.
  if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) plat::wnd::DefaultSize(w, h);
  int px = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
  // Tests x, not y: a default x makes the whole position default, and y is then ignored.
  int py = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  flags |= shape == WS_POPUP ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
  std::string name = title ? title : "";
  SDL_Window* sdl = plat::Sdl().CreateWindow(name.c_str(), px, py, w, h, flags);
  if (!sdl) {
    std::fprintf(stderr, "cannot create a window: %s\n", plat::Sdl().GetError());
    return nullptr;
  }

  auto record = std::make_unique<Window>();
  record->handle = plat::wnd::NewHandle();
  record->className = cls->name;
  record->title = name;
  record->proc = cls->proc;
  record->style = style;
  record->sdl = sdl;
  record->threadId = plat::wnd::CurrentThreadId();
  // The lock is null if another holder has it or the file cannot be opened. The window works all
  // the same, but publishes no state and takes no requests from other processes.
  record->lock = plat::wnd::InstanceLock::Take(record->className, name, record->threadId);
  // The record must be registered before WM_CREATE, since SendMessage finds the procedure through
  // the handle.
  HWND hwnd = plat::wnd::Add(std::move(record)).handle;

  // The order follows the structure: height before width and y before x. The size is the resolved
  // one, while x and y are passed on as the caller gave them.
  CREATESTRUCT cs{param, instance,  menu,   parent, h, w, y, x, static_cast<LONG>(style),
                  title, className, exStyle};
  LRESULT created = SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  // A result of -1 is the procedure's refusal. The window is then taken down the usual way,
  // including WM_DESTROY.
  if (created == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The procedure may have destroyed the window while it was being created.
  if (!plat::wnd::FindLocal(hwnd)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

// Tears down in a fixed order: deactivation messages, WM_DESTROY, the SDL window, and last the
// record. The procedure can therefore still query the window while it handles these messages.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = plat::wnd::FindLocal(hwnd);
  if (!w || w->destroying) {
    plat::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // While destroying, the record stays in place and a nested destroy is refused.
  w->destroying = true;
  plat::wnd::Deactivate(*w, false, false);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Must come before Remove, because the pointer is read from the record.
  if (w->sdl) plat::Sdl().DestroyWindow(w->sdl);
  plat::wnd::Remove(hwnd);
  return 1;
}

// Returns whether the window was visible before, not whether the call worked. For a remote window
// it returns 1 even if the request could not be sent.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = plat::wnd::Find(hwnd);
  if (!w) return 0;
  if (w->remote) {
    if (command != SW_RESTORE && command != SW_SHOWNORMAL && command != SW_SHOW)
      PLAT_UNSUPPORTED("ShowWindow of another process's window other than restoring it");
    // The three accepted commands all become the same request, on which the owner restores, shows
    // and activates its window.
    plat::wnd::SendRemote(w->lockPath, 'R');
    return 1;
  }
  // Read before the switch, which changes the flag.
  BOOL wasVisible = w->visible ? 1 : 0;
  // Only the activation calls send messages, and each comes last in its case,
  // so the record is not used after a procedure might have destroyed it.
  switch (command) {
    case SW_HIDE:
      plat::Sdl().HideWindow(w->sdl);
      w->visible = false;
      // A hidden window cannot stay active; this does nothing if it was not.
      plat::wnd::Deactivate(*w, false, false);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      plat::Sdl().ShowWindow(w->sdl);
      plat::Sdl().MinimizeWindow(w->sdl);
      // A minimised window still counts as visible, so a later ShowWindow returns 1. SetIconic
      // also deactivates it if it was active.
      w->visible = true;
      plat::wnd::SetIconic(*w, true, false);
      break;
    case SW_SHOWMAXIMIZED:
      plat::Sdl().ShowWindow(w->sdl);
      plat::Sdl().MaximizeWindow(w->sdl);
      w->visible = true;
      // Clears the flag before activation, so that procedures asking IsIconic during the messages
      // get 0. No message is sent here, as only a change to iconic deactivates.
      plat::wnd::SetIconic(*w, false, false);
      plat::wnd::Activate(*w, false);
      break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
      if (w->iconic) plat::Sdl().RestoreWindow(w->sdl);
      plat::wnd::SetIconic(*w, false, false);
      [[fallthrough]];
    case SW_SHOW:
      plat::Sdl().ShowWindow(w->sdl);
      w->visible = true;
      plat::wnd::Activate(*w, false);
      break;
    default: PLAT_UNSUPPORTED("ShowWindow command");
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND hwnd) {
  // Drawing is the video library's; there is nothing to paint here.
  return plat::wnd::FindLocal(hwnd) ? 1 : 0;
}

// A remote handle is checked against its lock each time, so it stops being a window as soon as its
// owner ends, even while the record is still here.
BOOL IsWindow(HWND hwnd) {
  Window* w = plat::wnd::Find(hwnd);
  if (!w) return 0;
  if (w->remote) return plat::wnd::ReadRemote(w->lockPath).alive ? 1 : 0;
  return 1;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = plat::wnd::Find(hwnd);
  if (!w) return 0;
  // A remote owner that has gone reads as not iconic.
  if (w->remote) return plat::wnd::ReadRemote(w->lockPath).iconic ? 1 : 0;
  return w->iconic ? 1 : 0;
}

LONG GetWindowLong(HWND hwnd, int index) {
  if (index != GWL_STYLE) PLAT_UNSUPPORTED("GetWindowLong other than GWL_STYLE");
  Window* w = plat::wnd::FindLocal(hwnd);
  if (!w) return 0;
  // The stored style keeps the visible bit from creation, which may be out of date. It is replaced
  // by the live flag: a window created with WS_VISIBLE and then hidden reports its style without
  // it.
  DWORD style = w->style & ~WS_VISIBLE;
  if (w->visible) style |= WS_VISIBLE;
  return static_cast<LONG>(style);
}

}  // namespace win

namespace plat {

SDL_Window* SdlWindowOf(HWND hwnd) {
  wnd::Window* w = wnd::FindLocal(hwnd);
  return w ? w->sdl : nullptr;
}

// Goes through SDL's window id, the same key the event code uses. Null comes back for an SDL
// window that has no record here.
HWND WindowOfSdl(SDL_Window* window) {
  if (!window) return nullptr;
  wnd::Window* w = wnd::FindLocalBySdlId(plat::Sdl().GetWindowID(window));
  return w ? w->handle : nullptr;
}

}  // namespace plat
