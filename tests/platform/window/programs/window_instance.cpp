// Helper for the single-instance tests.
//   window_instance first DIR [minimised]: opens the window, writes DIR/ready, then
//     handles messages until DIR/stop appears; each activation after that is
//     written to DIR/events.
//   window_instance second: the start-up check of a second instance. Exit code 10:
//     no window found; 11: found in the foreground, left alone; 12: brought to the front.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/window.h"

using namespace win;

namespace {

const char* kClass = "ZembraInstanceTestClass";
const char* kTitle = "Instance Test";
std::string g_dir;
bool g_ready = false;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATEAPP && wParam && g_ready)
    std::ofstream(g_dir + "/events", std::ios::app) << "activated\n";
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int First(bool minimised) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &Proc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = kClass;
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd = CreateWindow(kClass, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                           nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  if (minimised) ShowWindow(hwnd, SW_MINIMIZE);
  g_ready = true;
  std::ofstream(g_dir + "/ready") << "ready\n";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(g_dir + "/stop")) {
    if (std::chrono::steady_clock::now() > deadline) return 2;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::ofstream(g_dir + "/events", std::ios::app) << (IsIconic(hwnd) ? "iconic\n" : "normal\n");
  DestroyWindow(hwnd);
  return 0;
}

int Second() {
  HWND found = FindWindow(kClass, kTitle);
  if (!found) return 10;
  if (GetWindowThreadProcessId(found, nullptr) ==
          GetWindowThreadProcessId(GetForegroundWindow(), nullptr) &&
      !IsIconic(found))
    return 11;
  HWND popup = GetLastActivePopup(found);
  if (IsIconic(popup)) ShowWindow(popup, SW_RESTORE);
  BringWindowToTop(popup);
  SetForegroundWindow(popup);
  return 12;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "first" && argc > 2) {
    g_dir = argv[2];
    return First(argc > 3 && std::string(argv[3]) == "minimised");
  }
  if (mode == "second") return Second();
  return 1;
}
