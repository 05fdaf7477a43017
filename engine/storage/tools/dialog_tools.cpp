// The dialog helpers over the library's dialogs, and finding a program's window.
#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "platform/dialog_controls.h"
#include "platform/window.h"

// Wraps the platform's window and dialog-control calls and turns their outcomes into 0 or 1; the
// functions share no state.
int qelFindApplication(LPCSTR lpszClass, LPCSTR lpszTitle) {
  if (!lpszTitle) return 0;
  // A null class skips the system window search and leaves only the dialog search.
  if (lpszClass && win::FindWindow(lpszClass, lpszTitle)) return 1;
  return plat::FindDialogWindow(lpszClass, lpszTitle) ? 1 : 0;
}

int qelEnableDlgControl(HWND hWnd, int nId, int fEnable) {
  const bool fControlFound = plat::EnableDialogControl(hWnd, nId, fEnable != 0);
  qelCHECK(fControlFound, "the dialog and its control exist");
  return fControlFound ? 1 : 0;
}

int qelSetCheckButton(HWND hWnd, int nId, int fCheck) {
  bool fBefore = false;
  if (!plat::SetDialogCheck(hWnd, nId, fCheck != 0, &fBefore)) return 0;
  // Reports a change, not success: checking an already checked box compares 1 with 1 and gives 0.
  return static_cast<DWORD>(fBefore ? 1 : 0) != static_cast<DWORD>(fCheck) ? 1 : 0;
}
