/*
 * Passes a marker's entrance and exit numbers to the globals that request the change of level.
 */
#include "objects/end_of_level.h"

#include "base/globals.h"

CEndOfLevel::CEndOfLevel() {
  nKindFlags = kKindEndOfLevel;
  vx = vy = 0.0;
}

void CEndOfLevel::SetExit(int entrance, int exit) {
  m_nEntrance = entrance;
  m_nExit = exit;
}

short CEndOfLevel::Reached() {
  g_fLevelChangeRequest = 1;
  g_nExitStartFrame = m_nEntrance;
  g_nExitSteps = m_nExit;
  return 0;
}
