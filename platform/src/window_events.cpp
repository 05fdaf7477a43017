// SDL's events and other processes' requests become messages. The event pump runs
// this at the start of every peek, on the window thread only; it posts (never sends),
// so no window procedure runs inside a peek.

#include "platform/sdl_window.h"
#include "sdl_api.h"
#include "window_instance.h"
#include "window_keys.h"
#include "window_state.h"

namespace plat::wnd {
namespace {

Window* KeyTarget(const SDL_KeyboardEvent& key) {
  if (Window* w = FindLocalBySdlId(key.windowID)) return w;
  return FindLocal(ActiveWindow());
}

void OnWindowEvent(const SDL_WindowEvent& e) {
  Window* w = FindLocalBySdlId(e.windowID);
  if (!w || w->destroying) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: win::PostMessage(w->handle, win::WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Activate(*w, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Deactivate(*w, false, true); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetIconic(*w, true, true); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: SetIconic(*w, false, true); break;
    case SDL_WINDOWEVENT_SHOWN: w->visible = true; break;
    case SDL_WINDOWEVENT_HIDDEN: w->visible = false; break;
    default: break;
  }
}

}  // namespace

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // An outside request to end (a signal): every window is asked to close.
      for (Window* w : LocalWindows())
        if (!w->destroying) win::PostMessage(w->handle, win::WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      UINT vk = VirtualKeyOf(e.key.keysym);
      Window* w = KeyTarget(e.key);
      if (vk && w && !w->destroying)
        win::PostMessage(w->handle, e.type == SDL_KEYDOWN ? win::WM_KEYDOWN : win::WM_KEYUP, vk,
                         KeyLParam(e.key));
      break;
    }
    default: break;
  }
}

namespace {

void ServeRequests(Window& w) {
  for (char request : w.lock->TakeRequests()) {
    switch (request) {
      case 'R':
        if (w.iconic) Sdl().RestoreWindow(w.sdl);
        Sdl().ShowWindow(w.sdl);
        w.visible = true;
        SetIconic(w, false, true);
        Activate(w, true);
        break;
      case 'T':
      case 'F':
        Raise(w);
        Activate(w, true);
        break;
      default: break;
    }
  }
}

}  // namespace

void ServeRequests() {
  // Other processes' requests are rare; looking every 20 ms is soon enough.
  static Uint32 lastLook = 0;
  Uint32 now = Sdl().GetTicks();
  if (now - lastLook < 20) return;
  lastLook = now;
  for (Window* w : LocalWindows())
    if (w->lock && !w->destroying) ServeRequests(*w);
}

}  // namespace plat::wnd
