#include "objects/nut_manager.h"

#include <string>

#include "base/level_readers.h"
#include "korvel_Ini.h"
#include "objects/nut.h"

NutManager::NutManager(Level* level) : CObjectManager(level, "NutManager", {"orzech*", "Killer"}) {}

NutManager::~NutManager() { FreePool(); }

void NutManager::Init() {
  CObjectManager::Init();
  for (int s = 0; s < kSpeeds; ++s)
    m_anSpeeds[s] = g_lpIniNut ? static_cast<int>(g_lpIniNut->GetInt("Nut.Speed", std::to_string(s).c_str(), 0)) : 0;
  m_sounds.Load("NutSndGround", "SndNutGround");
}

void NutManager::EnterRunList(Cmanager*, Cmanager*) {
  x = y = 0.0;
  MyShadowSize = nShadowPhase = 0;
  m_nDisplayCounter = 0;
  WpiszSieDoRun(0, 0, 0, nullptr, 0, this, 1);
}

int NutManager::Run(Cmanager*, Cmanager*) {
  ++m_nFrameCounter;
  return 0;
}

void NutManager::FreePool() {
  for (int n = 0; n < static_cast<int>(m_aPool.GetSize()); ++n) {
    delete m_aPool.m_lpData[n];
    m_aPool.m_lpData[n] = nullptr;
  }
  m_aPool.Destruct();
}

void NutManager::Load() {
  m_nPoolSize = kPoolSize;
  m_nRingIndex = 0;
  FreePool();
  m_aPool.Construct(static_cast<DWORD>(m_nPoolSize));
  if (!m_aPool.GetData()) {
    m_nPoolSize = 0;
    return;
  }
  for (int n = 0; n < m_nPoolSize; ++n) {
    m_aPool[n] = new CNut(lpLevel);
    m_aPool[n]->Init();
  }
}

void NutManager::Unload() { FreePool(); }

CNut* NutManager::PoolObject(int n) const {
  return n >= 0 && n < static_cast<int>(m_aPool.GetSize()) ? m_aPool.m_lpData[n] : nullptr;
}

CNut* NutManager::NextNut() {
  if (m_nPoolSize <= 0 || !m_aPool.GetData()) return nullptr;
  CNut* nut = m_aPool.m_lpData[m_nRingIndex];
  m_nRingIndex = (m_nRingIndex + 1) % m_nPoolSize;
  return nut;
}

void NutManager::Launch(CNut* nut, double px, double py, double aimX, double aimY, double speed, Sprite* sprite,
                        CTheGame* shooter) {
  nut->Launch(0, px, py, aimX, aimY, speed, 0, NextDisplayPriority(), sprite, &m_sounds, shooter, 0, 0);
}

void NutManager::Shoot(double px, double py, double pvx, double pvy, Sprite* sprite, CTheGame* shooter) {
  if (CNut* nut = NextNut()) Launch(nut, px, py, pvx, pvy, 0.0, sprite, shooter);
}

void NutManager::ShootWithGravity(double px, double py, double pvx, double pvy, double gravity, Sprite* sprite,
                                  CTheGame* shooter) {
  if (CNut* nut = NextNut()) {
    Launch(nut, px, py, pvx, pvy, 0.0, sprite, shooter);
    nut->SetGravity(gravity);
  }
}

void NutManager::ShootAt(double px, double py, double aimX, double aimY, double speed, double gravity, double drag,
                         Sprite* sprite, CTheGame* shooter, Sprite* endSprite, int noGround) {
  CNut* nut = NextNut();
  if (!nut) return;
  Launch(nut, px, py, aimX, aimY, speed, sprite, shooter);
  nut->SetGravity(gravity);
  nut->SetBreaks(drag);
  if (endSprite) nut->SetEndSprite(endSprite);
  if (noGround) nut->SetGroundTest(0);
}
