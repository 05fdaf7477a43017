/*
 * Prepares the process for headless window tests and captures what their windows receive. A
 * namespace-scope object sets the environment during static initialisation, before main runs. A
 * test then registers a class, creates windows with it and pumps the queue, while RecordingProc
 * appends to one process-wide list. Nothing here empties that list, so a test that needs a fresh
 * one clears it through the reference.
 */
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "test_support.h"
#include "window_test_env.h"

namespace window_test {
namespace {

struct HeadlessEnvironment {
  testing_support::TempDir temp;
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ZEMBRA_TEMP", temp.Path().c_str(), 1);
    setenv("ZEMBRA_MSGBOX", "ignore", 1);
    plat::TempFolder();  // fixed now, so the last log line at exit cannot make it again
  }
};
HeadlessEnvironment g_environment;

}  // namespace

std::vector<Seen>& SeenMessages() {
  static std::vector<Seen> seen;
  return seen;
}

std::vector<UINT> SeenIds() {
  std::vector<UINT> ids;
  for (const Seen& s : SeenMessages()) ids.push_back(s.message);
  return ids;
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The active window is read before the default handling runs, so it shows the state in which the
  // message arrived.
  Seen seen{hwnd, message, wParam, lParam, win::GetActiveWindow(), "", nullptr};
  if (message == win::WM_CREATE) {
    auto* cs = reinterpret_cast<const win::CREATESTRUCT*>(lParam);
    seen.createdName = cs->lpszName;
    seen.createParam = cs->lpCreateParams;
  }
  // Stored before DefWindowProc is called, so messages sent from inside the default handling come
  // after their cause.
  SeenMessages().push_back(seen);
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

std::string RegisterRecordingClass(win::WNDPROC proc) {
  // Gives TestClass1, TestClass2 and so on, so repeated registrations in one process do not clash.
  static int counter = 0;
  std::string name = "TestClass" + std::to_string(++counter);
  win::WNDCLASS wc{};
  wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = win::GetModuleHandle(nullptr);
  wc.hIcon = win::LoadIcon(wc.hInstance, win::MAKEINTRESOURCE(101));
  wc.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(win::GetStockObject(win::BLACK_BRUSH));
  wc.lpszClassName = name.c_str();
  if (!win::RegisterClass(&wc)) std::abort();
  return name;
}

bool PumpMessages(int* exitCode) {
  win::MSG msg;
  // An empty queue returns true and leaves exitCode untouched.
  while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    if (msg.message == win::WM_QUIT) {
      if (exitCode) *exitCode = static_cast<int>(msg.wParam);
      return false;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  return true;
}

}  // namespace window_test
