// Which window is active and in the foreground, and the messages that tell a
// window so; also finding and fronting a window of another process.
#include <unistd.h>

#include "platform/fail.h"
#include "platform/process.h"
#include "sdl_api.h"
#include "window_instance.h"
#include "window_state.h"

namespace plat::wnd {
namespace {

// This process's active window, null while none is active. It changes only in Activate and
// Deactivate.
HWND g_active = nullptr;

// Writes the current state to the lock record, where other processes read it. A window that got no
// lock has nothing to publish.
void Publish(HWND hwnd) {
  Window* w = FindLocal(hwnd);
  if (w && w->lock) w->lock->Publish(w->iconic, g_active == hwnd);
}

void NotifyHandle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  // A procedure called earlier in the same sequence may have destroyed the window.
  if (Window* w = FindLocal(hwnd)) Notify(*w, message, wParam, lParam, post);
}

WPARAM AsWParam(HWND h) { return reinterpret_cast<WPARAM>(h); }
LPARAM AsLParam(HWND h) { return reinterpret_cast<LPARAM>(h); }

}  // namespace

HWND ActiveWindow() { return g_active; }

bool HasFocus(const Window& w) { return g_active == w.handle; }

void Notify(Window& w, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  if (post)
    win::PostMessage(w.handle, message, wParam, lParam);
  else
    win::SendMessage(w.handle, message, wParam, lParam);
}

// Moves activation to w: the old window hears of its loss first, then the new one of its gain.
// With post false the procedures run inside this call and may destroy either window, so after the
// first message only handles are used, never w.
void Activate(Window& w, bool post) {
  HWND target = w.handle;
  if (g_active == target) return;
  HWND old = g_active;
  // The new state holds before any procedure hears of it, as the queries inside
  // those procedures expect.
  g_active = target;
  if (old) {
    NotifyHandle(old, win::WM_ACTIVATE, win::WA_INACTIVE, AsLParam(target), post);
    NotifyHandle(old, win::WM_KILLFOCUS, AsWParam(target), 0, post);
    Publish(old);
  } else {
    // Sent only when no window was active before. A switch between two windows of this process is
    // no change of application.
    NotifyHandle(target, win::WM_ACTIVATEAPP, 1, 0, post);
  }
  NotifyHandle(target, win::WM_ACTIVATE, win::WA_ACTIVE, AsLParam(old), post);
  NotifyHandle(target, win::WM_SETFOCUS, AsWParam(old), 0, post);
  Publish(target);
}

// Does nothing unless w is the active window, so callers need not check first.
void Deactivate(Window& w, bool minimised, bool post) {
  HWND target = w.handle;
  if (g_active != target) return;
  g_active = nullptr;
  // The high word tells the procedure that the window is minimised: WA_INACTIVE is 0, so the value
  // is then 0x10000.
  WPARAM state = win::WA_INACTIVE | (minimised ? 0x10000u : 0u);
  NotifyHandle(target, win::WM_ACTIVATE, state, 0, post);
  NotifyHandle(target, win::WM_ACTIVATEAPP, 0, 0, post);
  NotifyHandle(target, win::WM_KILLFOCUS, 0, 0, post);
  Publish(target);
}

// The flag is set before Deactivate, whose closing Publish then writes both the iconic and the
// inactive state. Without a deactivation, the record is published directly.
void SetIconic(Window& w, bool iconic, bool post) {
  if (w.iconic == iconic) return;
  w.iconic = iconic;
  if (iconic && g_active == w.handle)
    Deactivate(w, true, post);
  else
    Publish(w.handle);
}

void Raise(Window& w) {
  if (w.sdl) Sdl().RaiseWindow(w.sdl);
}

}  // namespace plat::wnd

namespace win {

using plat::wnd::Window;

HWND GetActiveWindow() { return plat::wnd::ActiveWindow(); }

// This process's own active window comes first. Otherwise the lock records of the remote windows
// already known here are read in turn, so a window that FindWindow never met is not reported.
HWND GetForegroundWindow() {
  if (HWND active = plat::wnd::ActiveWindow()) return active;
  for (Window* w : plat::wnd::RemoteWindows())
    if (plat::wnd::ReadRemote(w->lockPath).foreground) return w->handle;
  return nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
  Window* w = plat::wnd::Find(hwnd);
  if (!w) return 0;
  // Success means only that the request byte was written. The owner acts on it later, when its
  // event pump runs ServeRequests.
  if (w->remote) return plat::wnd::SendRemote(w->lockPath, 'F') ? 1 : 0;
  plat::wnd::Raise(*w);
  plat::wnd::Activate(*w, false);
  return 1;
}

BOOL BringWindowToTop(HWND hwnd) {
  Window* w = plat::wnd::Find(hwnd);
  if (!w) return 0;
  if (w->remote) return plat::wnd::SendRemote(w->lockPath, 'T') ? 1 : 0;
  plat::wnd::Raise(*w);
  plat::wnd::Activate(*w, false);
  return 1;
}

HWND GetLastActivePopup(HWND hwnd) { return plat::wnd::Find(hwnd) ? hwnd : nullptr; }

// An unknown handle gives 0 for both ids. For a remote window both come from its lock record, and
// are also 0 once its owner no longer holds the lock.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  DWORD pid = 0, tid = 0;
  if (Window* w = plat::wnd::Find(hwnd)) {
    if (w->remote) {
      plat::wnd::RemoteState state = plat::wnd::ReadRemote(w->lockPath);
      pid = state.processId;
      tid = state.threadId;
    } else {
      pid = static_cast<DWORD>(getpid());
      tid = w->threadId;
    }
  }
  if (processId) *processId = pid;
  return tid;
}

// Looks among this process's windows first, then derives the lock path from both names and asks
// whether a live owner has published a window there. Both names are needed because the path is
// made from them.
HWND FindWindow(LPCSTR className, LPCSTR title) {
  if (!className || !title) PLAT_UNSUPPORTED("FindWindow without both class name and title");
  if (Window* w = plat::wnd::FindLocalByName(className, title)) return w->handle;
  std::string path = plat::wnd::LockPathFor(className, title);
  Window* known = plat::wnd::FindRemoteByLock(path);
  if (!plat::wnd::ReadRemote(path).alive) {
    // The owner is gone, so the record kept for its window goes too, and the old handle stops
    // being valid.
    if (known) plat::wnd::Remove(known->handle);
    return nullptr;
  }
  // Repeated searches give the same handle instead of adding a record each time.
  if (known) return known->handle;
  // A remote record has no SDL window, procedure or lock of its own; lockPath is its only link to
  // the owner. Callers must therefore test remote before using those fields.
  auto record = std::make_unique<Window>();
  record->handle = plat::wnd::NewHandle();
  record->remote = true;
  record->className = className;
  record->title = title;
  record->lockPath = path;
  return plat::wnd::Add(std::move(record)).handle;
}

}  // namespace win
