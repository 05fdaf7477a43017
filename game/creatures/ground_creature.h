// CGroundCreature: what every walking creature shares. It walks the shelves of the platform
// map under gravity, writes its frame into the actor map every tick, is stunned by a weak
// hit and killed by a strong one, can be carried and thrown while stunned, kills what it
// slides into while stunned, sinks in water, and when killed jumps up and falls off the
// screen, dropping a power-up. Off screen it parks; when its countdown runs out it gives
// its record back to the level, which builds it again later.
//
// The steps that differ between kinds are virtual; the defaults are those of the snake.
#pragma once
#include "shell/the_game.h"

class CSoundLabels;

class CGroundCreature : public CTheGame {
 public:
  static constexpr int kSprites = 10;
  static constexpr int kStunTime = 200;
  static constexpr int kParkTicks = 150;

  explicit CGroundCreature(Level* level);
  ~CGroundCreature() override;

  // Placement by the manager's builder.
  void Place(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
             Sprite* const* sprites, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int dir, double px, double py) override;
  void Throw(Cmanager* cm, int dir, double a, double b) override;
  int Kill(double knockBackVx) override;
  int Hit(double hitVx, double strength) override;
  int WakeUp() override;
  void ReturnToLevel() override;

  // ---- state, as the model names it ----
  CTheGame* lpBelow = nullptr;
  Sprite* lpSprite = nullptr;
  Sprite* m_apSprites[kSprites] = {};
  CSoundLabels* m_lpSounds = nullptr;
  int nLegsSource = -1;
  int nMouthSource = -1;
  double dSpeed = 0.0, dResist = 0.0, dJumpPower = 0.0, dGravity = 0.0, dInertion = 0.0;
  double dMyWeight = 0.0, dBreak = 0.0, dStunJumpPower = 0.0, dKillJumpPower = 0.0, dFlip = 0.0;
  double dBounce = 0.0;
  int nRunPriority = 8, nLastRunPriority = 8, nDisplayPriority = 0;
  int nFrame = 0, nStunCounter = 0, nStunTime = kStunTime;
  int fFaceLeft = 0, nCarryDir = 0, fFirstCarry = 1, fMirror = 0, fCarriedByKezo = 0;
  int fStunned = 0, fThrown = 0, fOnGround = 0, fDrowning = 0, fDropPending = 0;
  // The kind's reports when a sound source is refused back.
  const char* m_lpszLegsSourceMessage = "";
  const char* m_lpszMouthSourceMessage = "";

 protected:
  // ---- what differs by kind ----
  virtual int DropTable() const = 0;
  virtual const char* GroundLabel() const = 0;
  virtual const char* KilledLabel() const = 0;
  // Sprite slots: walk left and right, die, stun.
  virtual int WalkSlot(int left) const { return left ? 0 : 1; }
  virtual int DieSlot(int left) const { return left ? 4 : 5; }
  virtual int StunSlot(int left) const { return left ? 8 : 9; }
  // The walk sprite's own step at the end of its animation (the snake hops).
  virtual void OnWalkCycleEnd() {}
  virtual void OnRecover() {}
  virtual void OnBounceApplied() {}
  virtual void Sink() { y += 1.0; }
  // The water under the feet; head probes HL and HR.
  virtual void WaterRule(CTheGame* headLeft, CTheGame* headRight);
  virtual void OnPlaced() {}
  virtual void OnWater() {}

  void PlayLegs(const char* label);
  void PlayMouth(const char* label);
  int Frame() const;
  void TerrainMove(Cmanager* platforms, Cmanager* actors);
  void DisplayStep();
  int HeroFacesLeftOf(double px) const;
};
