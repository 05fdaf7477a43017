// The map walker's state reset, built into the unoptimised release program only.
#include "frontend/kezo_on_the_map.h"
#include "shell/frame_draw.h"

CKezoOnTheMap* CKezoOnTheMap::ResetState(int) {
  nShadowPhase = 0;
  vx = vy = 0.0;
  m_dAverageX = m_dAverageY = 0.0;
  m_nAverageCount = 0;
  m_nCurrentEntry = kNoEntry;
  m_nChosenEntry = 0;
  m_lpLastFound = m_lpLastStop = m_lpTargetPath = m_lpUnderCentre = nullptr;
  m_nFirstPhase = m_nEndPhase = 0;
  m_fCentring = 0;
  for (int i = 0; i < kPhases; ++i) {
    m_afPhase[i] = 0;
    m_apPhaseOwner[i] = nullptr;
  }
  m_fLeft = m_fRight = m_fUp = m_fDown = m_fEnterKey = m_fMoving = m_fOnEntrance = 0;
  m_fSelectionMode = 0;
  // No screen change pending, neither its first step nor its second.
  g_fTransitionRequest = 0;
  g_fTransitionDone = 0;
  return this;
}
