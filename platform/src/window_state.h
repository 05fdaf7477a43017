// The window stand-in's own records: classes, windows of this process and of
// others, and activation. Everything here is used on the window thread only.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

union SDL_Event;

struct SDL_Window;

namespace plat::wnd {

class InstanceLock;

struct WindowClass {
  std::string name;
  win::WNDPROC proc = nullptr;
  UINT style = 0;
  HINSTANCE instance = nullptr;
};

struct Window {
  HWND handle = nullptr;
  bool remote = false;

  // A window of this process.
  std::string className;
  std::string title;
  win::WNDPROC proc = nullptr;
  DWORD style = 0;
  SDL_Window* sdl = nullptr;
  DWORD threadId = 0;
  bool visible = false;
  bool iconic = false;
  bool destroying = false;
  std::unique_ptr<InstanceLock> lock;

  // A window of another process: the path of the lock that stands for it.
  std::string lockPath;

  Window();
  ~Window();
};

std::map<std::string, WindowClass>& Classes();  // by exact name
const WindowClass* FindClass(const std::string& name);

// A new, never reused handle value.
HWND NewHandle();
Window* Find(HWND hwnd);  // live windows of this process and known remote ones
Window* FindLocal(HWND hwnd);
Window* FindLocalByName(const std::string& className, const std::string& title);
Window* FindLocalBySdlId(unsigned sdlWindowId);
Window* FindRemoteByLock(const std::string& lockPath);
std::vector<Window*> RemoteWindows();
Window& Add(std::unique_ptr<Window> window);
void Remove(HWND hwnd);
int CountLocalOfClass(const std::string& className);
std::vector<Window*> LocalWindows();

// Activation of this process's windows.
HWND ActiveWindow();
bool HasFocus(const Window& w);  // active and the program has the focus
// Activates (or deactivates) a window and tells its procedure, by sending the
// messages (post = false) or by posting them (post = true, from the event pump).
void Activate(Window& w, bool post);
void Deactivate(Window& w, bool minimised, bool post);
void SetIconic(Window& w, bool iconic, bool post);
// Asks the window system to raise the window and take the focus.
void Raise(Window& w);

// Posts or sends one message to a window of this process.
void Notify(Window& w, UINT message, WPARAM wParam, LPARAM lParam, bool post);

// The thread that owns the windows (0 before the first window).
DWORD WindowThread();
DWORD CurrentThreadId();

// True once the video system is started (StartSdlVideo).
bool VideoStarted();
// Turns one SDL event into messages for this process's windows.
void Translate(const SDL_Event& e);
// Serves other processes' requests to this process's windows (restore, raise).
void ServeRequests();

}  // namespace plat::wnd
