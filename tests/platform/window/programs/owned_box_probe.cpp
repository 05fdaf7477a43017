// Helper for the message box owner test, run under a virtual X display: shows a box
// with no window ("alone"), then a window and a box without an explicit owner
// ("owned"). For each box, a second X connection finds it once it is mapped, prints
// what it is transient for ("the game window", "nothing" or "another window") and
// closes it; the box's answer follows: "alone: answer N".
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/msgbox.h"
#include "platform/sdl_window.h"
#include "platform/window.h"

namespace {

const char* kCaption = "Owned box probe";

Window X11WindowOf(HWND hwnd) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* sdl = plat::SdlWindowOf(hwnd);
  if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// The mapped top-level window named like the box (a child of the root, or of a window
// manager's frame).
Window FindBox(Display* dpy, Window parent, int depth) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(dpy, children[i], &name) && name && std::strcmp(name, kCaption) == 0 &&
        XGetWindowAttributes(dpy, children[i], &attributes) && attributes.map_state == IsViewable)
      found = children[i];
    if (name) XFree(name);
    if (!found && depth > 0) found = FindBox(dpy, children[i], depth - 1);
  }
  if (children) XFree(children);
  return found;
}

void Watch(const char* what, Window game) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::printf("no display\n");
    return;
  }
  Window box = 0;
  for (int i = 0; i < 400 && !box; ++i) {
    box = FindBox(dpy, DefaultRootWindow(dpy), 1);
    if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!box) {
    std::printf("box not found\n");
  } else {
    Window owner = 0;
    const bool transient = XGetTransientForHint(dpy, box, &owner) && owner;
    std::printf("%s: box transient for %s\n", what, !transient ? "nothing" : owner == game ? "the game window" : "another window");
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = box;
    close.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, box, False, NoEventMask, &close);
  }
  std::fflush(stdout);
  XCloseDisplay(dpy);
}

int ShowBox(const char* what, Window game) {
  std::thread watcher(Watch, what, game);
  int answer = win::MessageBox(nullptr, "Is this box above the game?", kCaption, win::MB_OKCANCEL);
  watcher.join();
  std::printf("%s: answer %d\n", what, answer);
  std::fflush(stdout);
  return answer;
}

}  // namespace

int main() {
  ShowBox("alone", 0);
  win::WNDCLASS wc{};
  wc.lpfnWndProc = &win::DefWindowProc;
  wc.hInstance = win::GetModuleHandle(nullptr);
  wc.lpszClassName = "ZembraOwnedBoxProbe";
  if (!win::RegisterClass(&wc)) return 1;
  HWND hwnd = win::CreateWindow(wc.lpszClassName, "Game", win::WS_OVERLAPPEDWINDOW, win::CW_USEDEFAULT, 0, 320,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 1;
  win::ShowWindow(hwnd, win::SW_SHOWNORMAL);
  Window game = X11WindowOf(hwnd);
  if (!game) {
    std::printf("the game window has no X11 window\n");
    return 1;
  }
  ShowBox("owned", game);
  return 0;
}
