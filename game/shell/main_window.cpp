#include "base/globals.h"
#include "frontend/menu_kezo.h"
#include "korvel_Diag.h"
#include "korvel_Engine.h"
#include "platform/class_library.h"
#include "platform/window.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "sound/sound_ruler.h"
#include "vidrane/video.h"

namespace {

void SetScreenSaverRunning(int running) {
  win::SystemParametersInfo(win::SPI_SETSCREENSAVERRUNNING, static_cast<UINT>(running), nullptr, 0);
}

// The game's own work on a message, before the engine sees it.
void BeforeEngine(HWND hwnd, UINT message) {
  switch (message) {
    case win::WM_CLOSE:
      if (g_fFirstClose) {
        SetScreenSaverRunning(0);
        win::PostQuitMessage(0);
        g_fFirstClose = 0;
      }
      break;
    case win::WM_CREATE:
      SetScreenSaverRunning(1);
      break;
    case win::WM_DESTROY:
      if (Video::window() == hwnd) Video::attach(nullptr);
      if (g_lpKezoApp) {
        delete g_lpKezoApp;
        g_lpKezoApp = nullptr;
        WriteUserSettings();
      }
      break;
    default: break;
  }
}

LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  BeforeEngine(hwnd, message);
  LRESULT result = 0;
  if (!qelWindowProc(&result, hwnd, message, wParam, lParam)) return result;
  switch (message) {
    case win::WM_DESTROY: return OnDestroy();
    case win::WM_ACTIVATEAPP: return OnActivateApp(hwnd, static_cast<int>(wParam));
    case win::WM_KEYDOWN: return OnKeyDown(wParam, static_cast<int>(lParam & 0xff));
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int CheckSingleInstance() {
  // The window's name is claimed before looking for it and kept until the program ends:
  // of copies started together exactly one goes on, the others end here as a second copy
  // does, so no two copies share the save slots' working files.
  const plat::WindowNameClaim claim = plat::ClaimWindowName(kMainWindowClass, kMainWindowTitle);
  if (claim == plat::WindowNameClaim::kClaimed) return 1;
  HWND other = win::FindWindow(kMainWindowClass, kMainWindowTitle);
  // Held by a copy still starting, whose window is not there yet: nothing to bring forward.
  // Where the lock cannot be used, the window alone tells.
  if (!other) return claim == plat::WindowNameClaim::kHeld ? 0 : 1;
  HWND foreground = win::GetForegroundWindow();
  if (foreground && win::GetWindowThreadProcessId(other, nullptr) == win::GetWindowThreadProcessId(foreground, nullptr) &&
      !win::IsIconic(other))
    return 0;
  HWND popup = win::GetLastActivePopup(other);
  if (!popup) popup = other;
  if (win::IsIconic(popup)) win::ShowWindow(popup, win::SW_RESTORE);
  win::BringWindowToTop(popup);
  win::SetForegroundWindow(popup);
  return 0;
}

int CreateMainWindow() {
  win::WNDCLASS wc{};
  wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = g_hMainInstance;
  wc.hIcon = win::LoadIcon(g_hMainInstance, win::MAKEINTRESOURCE(101));
  wc.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(win::GetStockObject(win::BLACK_BRUSH));
  wc.lpszClassName = kMainWindowClass;
  if (!win::RegisterClass(&wc)) return 0;
  HWND window = win::CreateWindowEx(0, kMainWindowClass, kMainWindowTitle, win::WS_OVERLAPPEDWINDOW,
                                    win::CW_USEDEFAULT, win::CW_USEDEFAULT, win::CW_USEDEFAULT,
                                    win::CW_USEDEFAULT, nullptr, nullptr, g_hMainInstance, nullptr);
  if (!window) return 0;
  const int checksound = KezoSoundRuler::Init(window);
  qelCHECK_TEXT(checksound, "checksound", "Nie zainicjalizowal sie SoundManager", qelMsgAssertionFailed);
  (void)checksound;  // the game runs silent when sound does not start
  win::ShowWindow(window, win::SW_SHOWDEFAULT);
  win::UpdateWindow(window);
  g_hMainWindow = window;
  Video::attach(window);
  return 1;
}

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return Dispatch(hwnd, message, wParam, lParam);
  } catch (CException* e) {
    e->ReportError(win::MB_OK);
    e->Delete();
    return 0;
  }
}

int OnDestroy() {
  win::PostQuitMessage(0);
  return 0;
}

int OnActivateApp(HWND, int active) {
  g_fAppActive = active;
  return 0;
}

int OnKeyDown(WPARAM key, int) {
  if (key != win::VK_ESCAPE) return 0;
  if (g_fHeartLost || !g_lpMenu || g_lpMenu->IsSliding() || g_lpMenu->IsMainMenuScreen()) return 0;
  g_fTransitionDone = 0;
  g_fTransitionRequest = 1;
  if (g_lpMenu->IsLeaveLevelScreen())
    g_fCloseMenuAfterTransition = 1;
  else
    g_fOpenMenuAfterTransition = 1;
  return 0;
}
