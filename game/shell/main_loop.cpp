/*
 * Empties the message queue, then takes one step, a logic tick or a drawn frame, and repeats until
 * WM_QUIT arrives. While g_fAppActive is zero, only messages are handled.
 */
#include "hostrel/hostrel.h"
#include "korvel_Diag.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/run_limit.h"

void MainLoop() {
  qelCHECK((g_hMainInstance) && (g_hMainWindow), nullptr);
  while (PumpMessages())
    if (g_fAppActive) MainLoopStep();
}

int PumpMessages() {
  win::MSG msg;
  while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    if (msg.message == win::WM_QUIT) {
      g_nExitCode = static_cast<int>(msg.wParam);
      return 0;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  return 1;
}

void MainLoopStep() {
  // The window's WM_DESTROY handling deletes the application and nulls this pointer, so a step may
  // find none.
  if (!g_lpKezoApp) return;
  static long ticks = 0;
  if (Eem::read()) {
    g_lpKezoApp->Tick();
    RunLimitReached(++ticks);
  } else {
    g_lpKezoApp->Draw();
  }
}
