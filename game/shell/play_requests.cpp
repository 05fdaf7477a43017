/*
 * Forwards requests to the application; without one, the return to the map and the heart refill do
 * nothing.
 */
#include "base/play_requests.h"

#include "shell/kezo_app.h"
#include "shell/kezo_main.h"

void RememberDeletedObject(int recordNumber, int value) { CKezoApp::RememberDeletedObject(recordNumber, value); }

void RequestReturnToMap() {
  if (g_lpKezoApp) g_lpKezoApp->ReturnToMap();
}

void RestartHeartFill() {
  if (g_lpKezoApp) g_lpKezoApp->m_dHeartFillPhase = CKezoApp::kHeartFillStart;
}
