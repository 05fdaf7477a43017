// Shows the diagnostics' dialogs on the display it is given, pressing their buttons by
// itself ($ZEMBRA_DIALOG_PRESS), and prints what each gave.
#include <cstdio>

#include "korvel_Diag.h"
#include "korvel_Mail.h"
#include "korvel_Object.h"
#include "korvel_Tools.h"

int main() {
  const int answer = qelAssertBox("x == 1", "a check that failed", "dialog_probe", "probe.cpp(1)", "today", "none");
  std::printf("assertion answer %d\n", answer);
  std::printf("object tree %d\n", qelDlgObjectTree());

  const char* title = "Sending message, please wait...";
  {
    qelCWaitWnd wait(nullptr, qelIDD_WAIT, nullptr);
    std::printf("wait window %d\n", wait.m_hWaitWnd ? 1 : 0);
    std::printf("found %d\n", qelFindApplication("wxDialog", title));
    std::printf("enable text %d, missing control %d\n", qelEnableDlgControl(wait.m_hWaitWnd, 1002, 0),
                qelEnableDlgControl(wait.m_hWaitWnd, 4242, 0));
    std::printf("check on a text %d\n", qelSetCheckButton(wait.m_hWaitWnd, 1002, 1));
  }
  std::printf("found after closing %d\n", qelFindApplication("wxDialog", title));
  std::fflush(stdout);
  return 0;
}
