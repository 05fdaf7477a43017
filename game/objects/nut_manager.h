// NutManager: the manager of the nuts, the game's one pool of projectiles (100 per level,
// reused in ring order). It throws the nuts of the level's thrower records ("orzech*",
// and "Killer" records, which drop one stone each), and creatures and bosses launch
// through its three shooting operations. The barrel spawners launch from the same pool.
#pragma once
#include "base/instance_pool.h"
#include "base/object_manager.h"

class CNut;
class CSoundLabels;
class Sprite;

class NutManager : public CObjectManager {
 public:
  static constexpr int kPoolSize = 100;
  static constexpr int kSpeeds = 16;
  static constexpr int kBand = 7201000;

  explicit NutManager(Level* level);
  ~NutManager() override;

  // Once at game start: the throw-speed table of "Nut.ini" and the ground sound.
  void Init() override;
  // Every level start: one permanent run-list entry; the display counter starts at 0.
  void EnterRunList(Cmanager* platforms, Cmanager* actors);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // A fresh pool for the level.
  void Load() override;
  void Unload() override;
  void builder() override;

  // From (x, y) with exactly the velocity (vx, vy).
  void Shoot(double x, double y, double vx, double vy, Sprite* sprite, CTheGame* shooter);
  // As Shoot, then the flight's gravity.
  void ShootWithGravity(double x, double y, double vx, double vy, double gravity, Sprite* sprite,
                        CTheGame* shooter);
  // Toward (aimX, aimY) at speed, with the flight's gravity and drag; an end sprite (or
  // none) plays where the flight ends; a non-zero noGround lets it pass the platform map.
  void ShootAt(double x, double y, double aimX, double aimY, double speed, double gravity, double drag,
               Sprite* sprite, CTheGame* shooter, Sprite* endSprite, int noGround);

  // ---- what the barrel spawners share ----
  // Entry s of the throw-speed table: a thrower's period in ticks and its speed.
  int Speed(int s) const { return s >= 0 && s < kSpeeds ? m_anSpeeds[s] : 0; }
  // The pool object at the ring index (the ring index then advances), or null without a pool.
  CNut* NextNut();
  // The band + the display counter (which then advances modulo 250).
  int NextDisplayPriority() { return TakeDisplayPriority(kBand); }
  // Whether a thrower record throws this tick, by its timing bits and the frame counter
  // of its manager (a random throw restarts that counter). who names the manager in the
  // report of a period of 0 or less, which is skipped.
  static int TimeToThrow(const Lobject& record, int period, int* frameCounter, const char* who);
  // One volley of the record being built: a projectile from its place toward each record
  // of its ring until the ring comes back to the thrower's place.
  void Volley(int period, CSoundLabels* sounds, int barrel, const char* who);

  CNut* PoolObject(int n) const { return m_pool.At(n); }
  int RingIndex() const { return m_nRingIndex; }
  int FrameCounter() const { return m_nFrameCounter; }

 private:
  void Launch(CNut* nut, double x, double y, double aimX, double aimY, double speed, Sprite* sprite,
              CTheGame* shooter);

  int m_nFrameCounter = 0;
  int m_anSpeeds[kSpeeds] = {};
  CInstancePool<CNut> m_pool;
  int m_nRingIndex = 0;
};
