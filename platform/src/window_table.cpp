// The records of classes and windows, and the handles that name them.
#include <unistd.h>

#include <map>
#include <vector>

#include "sdl_api.h"
#include "window_instance.h"
#include "window_state.h"

namespace plat::wnd {
namespace {

struct Table {
  std::map<std::string, WindowClass> classes;  // by exact name
  // The table owns both local and remote windows, told apart by their remote flag. Pointers handed
  // out by the lookups are borrowed and end with Remove.
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::uintptr_t nextHandle = 0x10002;
};

Table& TheTable() {
  // Never destroyed: windows may still be looked up while the program ends.
  static Table* table = new Table;
  return *table;
}

}  // namespace

// Defined here because the header only declares InstanceLock, and destroying the unique_ptr to it
// needs the full type.
Window::Window() = default;
Window::~Window() = default;

std::map<std::string, WindowClass>& Classes() { return TheTable().classes; }

const WindowClass* FindClass(const std::string& name) {
  auto it = TheTable().classes.find(name);
  return it == TheTable().classes.end() ? nullptr : &it->second;
}

// Handles count up by two and are not handed back: 0x10002, then 0x10004.
HWND NewHandle() {
  Table& t = TheTable();
  HWND h = reinterpret_cast<HWND>(t.nextHandle);
  t.nextHandle += 2;
  return h;
}

Window* Find(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& windows = TheTable().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

Window* FindLocal(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && !w->remote) ? w : nullptr;
}

// Windows being destroyed are skipped, so their name no longer matches. If several match, the one
// with the lowest handle is returned.
Window* FindLocalByName(const std::string& className, const std::string& title) {
  for (auto& [h, w] : TheTable().windows)
    if (!w->remote && !w->destroying && w->className == className && w->title == title)
      return w.get();
  return nullptr;
}

Window* FindLocalBySdlId(unsigned sdlWindowId) {
  for (auto& [h, w] : TheTable().windows)
    if (!w->remote && w->sdl && Sdl().GetWindowID(w->sdl) == sdlWindowId) return w.get();
  return nullptr;
}

Window* FindRemoteByLock(const std::string& lockPath) {
  for (auto& [h, w] : TheTable().windows)
    if (w->remote && w->lockPath == lockPath) return w.get();
  return nullptr;
}

// The list is a snapshot, so a caller may remove windows while walking it, but must not use the
// pointer of a removed one.
std::vector<Window*> RemoteWindows() {
  std::vector<Window*> out;
  for (auto& [h, w] : TheTable().windows)
    if (w->remote) out.push_back(w.get());
  return out;
}

// The handle must be set beforehand, since it is the key. Adding a second window under the same
// handle destroys the first.
Window& Add(std::unique_ptr<Window> window) {
  Window& w = *window;
  TheTable().windows[w.handle] = std::move(window);
  return w;
}

// Erasing destroys the Window and the InstanceLock it owns; an unknown handle is ignored.
void Remove(HWND hwnd) { TheTable().windows.erase(hwnd); }

// Unlike FindLocalByName, this still counts windows that are being destroyed.
int CountLocalOfClass(const std::string& className) {
  int n = 0;
  for (auto& [h, w] : TheTable().windows)
    if (!w->remote && w->className == className) ++n;
  return n;
}

std::vector<Window*> LocalWindows() {
  std::vector<Window*> out;
  for (auto& [h, w] : TheTable().windows)
    if (!w->remote) out.push_back(w.get());
  return out;
}

DWORD CurrentThreadId() { return static_cast<DWORD>(gettid()); }

}  // namespace plat::wnd
