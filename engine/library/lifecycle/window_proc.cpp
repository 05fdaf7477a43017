// The engine's window procedure: start and stop, the hidden key sequence,
// tracking whether the window is active, and passing messages to the classes.
#include "lifecycle_internal.h"
#include "platform/window.h"

using namespace qeli_life;

namespace {

void OnKeyDown(WPARAM key) {
  // A wrong key starts over at 0 and does not count as the first key either.
  if (key != g_nPassKey[g_nPassPos]) {
    g_nPassPos = 0;
    return;
  }
  if (++g_nPassPos == 4) {
    g_nPassPos = 0;
    OpenObjectTreeDialog();
  }
}

void TrackActivity(const qelCClass::CExData& exData) {
  switch (exData.m_uMessage) {
    case win::WM_ACTIVATEAPP: g_fWindowActive = exData.m_wParam != 0; break;
    case win::WM_ACTIVATE: g_fWindowActive = (exData.m_wParam & 0xFFFF) != win::WA_INACTIVE; break;
    case win::WM_SETFOCUS: g_fWindowActive = 1; break;
    case win::WM_KILLFOCUS: g_fWindowActive = 0; return;
    default: break;
  }
  if (g_fWindowActive && (win::IsIconic(g_hWndMain) || win::GetForegroundWindow() != g_hWndMain))
    g_fWindowActive = 0;
}

// Newest initialised class first, while no procedure has stopped the message.
void PassToClasses(qelCClass::CExData* lpExData) {
  for (qelCClass* lpClass = qelCManager::m_lpLastInitializedClass; lpClass && lpExData->m_bContinue;) {
    if (lpClass->m_bInitialized && lpClass->m_lpWinProc) lpClass->m_lpWinProc(lpExData);
    // Read after the call: a procedure that stops the engine empties the chain.
    lpClass = lpClass->m_lpNextToQuit;
  }
}

}  // namespace

void qelCManager::WindowProc(qelCClass::CExData* lpExData) {
  qelCHECK(lpExData, qelMsgInvalidParameter);
  if (!lpExData) return;
  switch (lpExData->m_uMessage) {
    case win::WM_CREATE: StartEngine(lpExData); return;
    case win::WM_DESTROY:
      if (qelIsEngineInitialized()) StopEngine(lpExData);
      return;
    case win::WM_KEYDOWN: OnKeyDown(lpExData->m_wParam); return;
    default:
      TrackActivity(*lpExData);
      PassToClasses(lpExData);
      return;
  }
}

int qelWindowProc(LRESULT* lpResult, HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam) {
  qelCClass::CExData exData{hWnd, uMessage, wParam, lParam, lpResult ? *lpResult : 0, 1};
  qelCManager::WindowProc(&exData);
  if (lpResult) *lpResult = exData.m_lResult;
  return exData.m_bContinue;
}
