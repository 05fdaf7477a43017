// A program whose window procedure hands every message to the engine first:
// the engine starts and stops on the window's creation and destruction, a class
// procedure takes part in the messages, and the program's own application object
// is still alive when the window goes. Prints what it saw, one fact a line.
#include <cstdio>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "platform/window.h"

namespace {

// Two records of the same messages: one from the class procedure, one from the window procedure
// after the engine has passed a message on. Comparing them shows who got what.
std::vector<UINT> g_classSaw;
std::vector<UINT> g_programSaw;

// Takes part in every message and handles WM_USER + 1 itself.
void WatchProc(qelCClass::CExData* lpExData) {
  g_classSaw.push_back(lpExData->m_uMessage);
  if (lpExData->m_uMessage == win::WM_USER + 1) {
    // The 42 goes through qelWindowProc's result to MainProc, which returns it to SendMessage.
    lpExData->m_lResult = 42;
    lpExData->m_bContinue = 0;
  }
}

}  // namespace

class CWindowWatch : public qelCObject {
  qelDECLARE_CLASS(CWindowWatch)
};
// Registered before main runs, so the class is known when the window's creation starts the engine.
qelIMPLEMENT_CLASS(CWindowWatch, qelCObject, &WatchProc)

class CApplication : public qelCObject {
  qelDECLARE_CLASS(CApplication)
  using qelCObject::qelCObject;
};
qelIMPLEMENT_CLASS(CApplication, qelCObject, nullptr)

namespace {

bool Saw(const std::vector<UINT>& seen, UINT message) {
  for (UINT m : seen)
    if (m == message) return true;
  return false;
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // 0 means that the message is dealt with: the program neither records it nor handles it, and
  // returns the result it was given.
  if (!qelWindowProc(&result, hwnd, message, wParam, lParam)) return result;
  g_programSaw.push_back(message);
  switch (message) {
    case win::WM_CREATE:
      // The engine started within the call above, so it already knows this window.
      std::printf("create: engine %d, its window %d\n", qelIsEngineInitialized(), qelGetHwnd() == hwnd);
      // Not deleted in this program, so the engine's stop finds it below the root and reports it.
      qelNEW CApplication(nullptr, "application");
      return 0;
    case win::WM_DESTROY:
      // The engine has already stopped in the call above, so both values show the state after the
      // stop.
      std::printf("destroy: engine %d, its window null %d\n", qelIsEngineInitialized(), qelGetHwnd() == nullptr);
      win::PostQuitMessage(0);
      return 0;
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void Pump() {
  win::MSG msg;
  // PeekMessage does not wait, so the loop ends when the queue is empty.
  while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    if (msg.message == win::WM_QUIT) return;
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
}

}  // namespace

int main() {
  win::WNDCLASS wc{};
  wc.lpfnWndProc = &MainProc;
  wc.hInstance = win::GetModuleHandle(nullptr);
  wc.lpszClassName = "LifecycleWindow";
  // The exit codes 2 and 3 tell which step failed.
  if (!win::RegisterClass(&wc)) return 2;
  // WM_CREATE is handled during this call, so the "create:" line is printed before it returns.
  HWND hwnd = win::CreateWindow("LifecycleWindow", "Lifecycle", win::WS_OVERLAPPEDWINDOW, win::CW_USEDEFAULT,
                                win::CW_USEDEFAULT, 320, 200, nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 3;
  std::printf("class saw create %d\n", Saw(g_classSaw, win::WM_CREATE));
  std::printf("window is a window %d\n", qelGetHwnd(hwnd) == hwnd);

  // No Pump is needed before the state is read: the activation messages arrive during ShowWindow.
  win::ShowWindow(hwnd, win::SW_SHOW);
  std::printf("shown: active %d\n", qelIsWindowActive());
  win::ShowWindow(hwnd, win::SW_MINIMIZE);
  std::printf("minimised: active %d\n", qelIsWindowActive());
  win::ShowWindow(hwnd, win::SW_RESTORE);
  std::printf("restored: active %d\n", qelIsWindowActive());

  // SendMessage runs the window procedure at once and returns its result; the two posted messages
  // below wait for Pump.
  LRESULT handled = win::SendMessage(hwnd, win::WM_USER + 1, 0, 0);
  std::printf("user+1: result %ld, class %d, program %d\n", static_cast<long>(handled),
              Saw(g_classSaw, win::WM_USER + 1), Saw(g_programSaw, win::WM_USER + 1));
  win::PostMessage(hwnd, win::WM_USER + 2, 0, 0);
  win::PostMessage(hwnd, win::WM_KEYDOWN, 'A', 0);
  Pump();
  std::printf("user+2: class %d, program %d\n", Saw(g_classSaw, win::WM_USER + 2), Saw(g_programSaw, win::WM_USER + 2));
  std::printf("key: class %d, program %d\n", Saw(g_classSaw, win::WM_KEYDOWN), Saw(g_programSaw, win::WM_KEYDOWN));

  // WM_DESTROY is handled within this call; the Pump after it takes the quit message off the
  // queue.
  win::DestroyWindow(hwnd);
  Pump();
  std::printf("class saw destroy %d\n", Saw(g_classSaw, win::WM_DESTROY));
  std::printf("stopped: engine %d, window null %d\n", qelIsEngineInitialized(), qelGetHwnd() == nullptr);
  win::UnregisterClass("LifecycleWindow", wc.hInstance);
  return 0;
}
