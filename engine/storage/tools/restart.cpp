// The system restart: a program here may not restart the machine, so the request
// always takes the failure path and says so.
#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "platform/msgbox.h"

int qelRestartWindows(HWND hWnd, UINT nWaitDialogId) {
  qelMessageBox("Unable to restart Windows", "ERROR!", win::MB_OK | win::MB_ICONERROR);
  return 0;
}
