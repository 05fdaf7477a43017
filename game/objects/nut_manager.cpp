/*
 * Serves shots from a pool of nuts that lives from Load to Unload. Each shooting method takes the
 * next nut of the ring, starts it through Launch and only then adjusts it, because CNut::Launch
 * sets gravity, drag and ground test anew. Run just keeps the frame count.
 */
#include "objects/nut_manager.h"

#include <string>

#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "korvel_Ini.h"
#include "objects/nut.h"

namespace {

// A thrower's period in ticks, which is also its projectiles' speed in pixels a tick: at
// least 1 (it divides the tick count) and no faster than the shipped fastest.
constexpr long kMaxNutSpeed = 18;

}  // namespace

NutManager::NutManager(Level* level) : CObjectManager(level, "NutManager", {"orzech*", "Killer"}) {}

NutManager::~NutManager() = default;

void NutManager::Init() {
  CObjectManager::Init();
  // Entry s defaults to s + 3, so the first one is 3 when the ini is absent.
  for (int s = 0; s < kSpeeds; ++s)
    m_anSpeeds[s] = g_lpIniNut ? static_cast<int>(BoundedIniInt(*g_lpIniNut, "Nut.ini", "Nut.Speed",
                                                                std::to_string(s).c_str(), s + 3, 1, kMaxNutSpeed))
                               : s + 3;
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

void NutManager::Load() {
  m_nRingIndex = 0;
  if (m_pool.Make(kPoolSize)) m_pool.Fill(lpLevel);
}

void NutManager::Unload() { m_pool.Clear(); }

// The ring does not ask whether a nut still flies: when shots come faster than nuts are done, the
// one handed out longest ago is launched anew. An empty pool gives null, and the shot is dropped.
CNut* NutManager::NextNut() {
  if (m_pool.Size() <= 0) return nullptr;
  CNut* nut = m_pool.At(m_nRingIndex);
  m_nRingIndex = (m_nRingIndex + 1) % m_pool.Size();
  return nut;
}

void NutManager::Launch(CNut* nut, double px, double py, double aimX, double aimY, double speed, Sprite* sprite,
                        CTheGame* shooter) {
  nut->Launch(0, px, py, aimX, aimY, speed, 0, NextDisplayPriority(), sprite, &m_sounds, shooter, 0, 0);
}

void NutManager::Shoot(double px, double py, double pvx, double pvy, Sprite* sprite, CTheGame* shooter) {
  // Speed 0 makes CNut::Launch take (pvx, pvy) as the velocity, not as a point to aim at.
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
  // This turns off the whole of HitTest, so the nut calls no Kill either; it is still written into
  // the actor map, where others can meet it.
  if (noGround) nut->SetGroundTest(0);
}
