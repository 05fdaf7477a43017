// CTeleport: a zone of the platform map (kind 0x1000000) that moves the hero who stands on
// it by its velocity, the vector to the end point of its ring. A sick teleport (kind 0)
// works only once a cure, a second teleport object the hero carries like a box, has been
// brought to it and its light has burnt for 100 ticks. The cure falls, bounces and slides
// on its own while nobody carries it.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CTeleport : public CTheGame {
 public:
  static constexpr int kRunPriority = 6;
  static constexpr int kParkTicks = 500;
  static constexpr int kHealTicks = 100;
  // Sprites of the manager, in this order.
  enum SpriteSlot { kSprLight, kSprCure, kSprSick, kSprHealthy, kSprites };

  explicit CTeleport(Level* level = nullptr);
  ~CTeleport() override;

  // Placement by the manager's builder. state: 0 open, 1 healthy, 2 sick, 3 to 15 cure.
  void Init(int recordNumber, int px, int py, int state, CTeleport* partner, int displayPriority, double endX,
            double endY, Sprite* recordSprite, int recordFrame, Sprite* const* sprites, CSoundLabels* sounds);
  using CTheGame::Init;
  void SetSprite(int resetFrame);
  // A cure has reached this (sick) teleport.
  void Light() { m_fLight = 1; }

  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int dir, double px, double py) override;
  void Throw(Cmanager* cm, int dir, double a, double b) override;
  int WakeUp() override;
  void ReturnToLevel() override;

  int m_fOpen = 0, m_fHealthy = 0, m_fSick = 0, m_fCure = 0;
  int m_fLight = 0;
  int m_nHealCountdown = kHealTicks;
  int m_fCarried = 0;
  int m_fDone = 0;
  int m_nFacing = 0;  // 1 = left, from the last Carry or wall
  CTeleport* m_lpPartner = nullptr;
  CTheGame* m_lpBelow = nullptr;
  Sprite* m_lpSprite = nullptr;
  int m_nFrame = 0;
  int m_nLightFrame = 0;
  int m_nDisplayPriority = 0;
  double m_dVX = 0.0, m_dVY = 0.0;  // the cure's own motion (vy up)
  double m_dLanding = 0.0;          // bounce kept from a landing
  double m_dGravity = 0.5;
  double m_dFriction = 0.96;
  double m_dWeight = 4.0;

 private:
  void Draw();
  // The cure's contact with the ground and the walls, before the tick's motion.
  void Move(Cmanager* platforms);

  Sprite* m_apSprites[kSprites] = {};
  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
};
