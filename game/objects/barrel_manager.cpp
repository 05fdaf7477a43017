/*
 * Times barrel spawners and leaves the throwing to the nut manager. Run advances the frame counter
 * that builder hands to TimeToThrow, so EnterRunList is needed for the clock to tick.
 */
#include "objects/barrel_manager.h"

#include "base/globals.h"
#include "objects/nut_manager.h"
#include "vidrane/buildable.h"

void BarrelManager::Init() {
  x = y = 0.0;
  MyShadowSize = nShadowPhase = 0;
  m_sounds.Load("BarrelSndGround", "SndBarrelGround");
}

void BarrelManager::EnterRunList(Cmanager*, Cmanager*) {
  x = y = 0.0;
  MyShadowSize = nShadowPhase = 0;
  WpiszSieDoRun(0, 0, 0, nullptr, 0, this, 1);
}

int BarrelManager::Run(Cmanager*, Cmanager*) {
  ++m_nFrameCounter;
  return 0;
}

void BarrelManager::builder() {
  const Lobject* record = Buildable::bo;
  if (!record || !g_lpNutManager) return;
  // Bits 8 to 11 of the parameter choose the period, an index from 0 to 15.
  const int period = g_lpNutManager->Speed((record->param >> 8) & 0xf);
  if (!NutManager::TimeToThrow(*record, period, &m_nFrameCounter, Name())) return;
  g_lpNutManager->Volley(period, &m_sounds, 1, Name());
}
