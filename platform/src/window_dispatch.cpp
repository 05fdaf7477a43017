// Calling window procedures: sent and dispatched messages, translation and
// the default handling.
#include "messages_front.h"
#include "platform/process.h"
#include "window_state.h"

namespace win {

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  plat::wnd::Window* w = plat::wnd::FindLocal(hwnd);
  if (!w) {
    plat::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  WNDPROC proc = w->proc;  // the record may be gone once the procedure returns
  return proc(hwnd, message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !plat::wnd::FindLocal(msg->hwnd)) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return 0;
  switch (msg->wParam) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_BACK:
    case VK_TAB:
    case VK_SPACE:
      // These keys stand for their character whatever the modifiers.
      plat::detail::PostMessageFirst(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam);
      return 1;
  }
  return 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(hwnd);
  return 0;
}

}  // namespace win
