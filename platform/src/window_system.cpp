// Starting the video system for windows, the cursor's display counter and the
// screen-saver-running flag.

#include "platform/fail.h"
#include "platform/input.h"
#include "platform/sdl_window.h"
#include "sdl_api.h"
#include "sdl_init.h"
#include "window_state.h"

namespace plat::wnd {
namespace {

DWORD g_windowThread = 0;
bool g_videoStarted = false;
// The cursor shows while the count is 0 or more, so hides and shows must balance: after two hides
// (-2), one show gives -1 and it stays hidden.
int g_cursorCount = 0;
bool g_screenSaverRunning = false;

// Before video starts this does nothing; the count is still kept, and StartSdlVideo applies it
// later.
void ApplyCursor() {
  if (g_videoStarted) Sdl().ShowCursor(g_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

void ApplyScreenSaver() {
  if (!g_videoStarted) return;
  if (g_screenSaverRunning)
    Sdl().DisableScreenSaver();
  else
    Sdl().EnableScreenSaver();
}

}  // namespace

DWORD WindowThread() { return g_windowThread; }
bool VideoStarted() { return g_videoStarted; }

}  // namespace plat::wnd

namespace plat {

bool StartSdlVideo() {
  if (wnd::g_videoStarted) return true;
  if (!detail::StartSdl(SDL_INIT_VIDEO)) return false;
  // A program with windows counts its input from the start.
  StartInput();
  // The flag must be set before the two Apply calls, which do nothing without it. A failed start
  // leaves it false, so a later call tries again.
  wnd::g_videoStarted = true;
  // Later calls return early, so the thread of the first successful start remains the window
  // thread.
  wnd::g_windowThread = wnd::CurrentThreadId();
  wnd::ApplyCursor();
  wnd::ApplyScreenSaver();
  return true;
}

}  // namespace plat

namespace win {

int ShowCursor(BOOL show) {
  plat::wnd::g_cursorCount += show ? 1 : -1;
  plat::wnd::ApplyCursor();
  return plat::wnd::g_cursorCount;
}

BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pvParam, UINT) {
  switch (action) {
    case SPI_SETSCREENSAVERRUNNING:
      // The old value is written out before the new one is stored, so the caller receives the
      // previous state.
      if (pvParam) *static_cast<BOOL*>(pvParam) = plat::wnd::g_screenSaverRunning ? 1 : 0;
      plat::wnd::g_screenSaverRunning = uiParam != 0;
      plat::wnd::ApplyScreenSaver();
      return 1;
    case SPI_GETSCREENSAVERRUNNING:
      if (!pvParam) return 0;
      *static_cast<BOOL*>(pvParam) = plat::wnd::g_screenSaverRunning ? 1 : 0;
      return 1;
  }
  PLAT_UNSUPPORTED("SystemParametersInfo action");
}

}  // namespace win
