// CGroundCreature: what every walking creature shares. It walks the shelves of the platform
// map under gravity, writes its frame into the actor map every tick, is stunned by a weak
// hit and killed by a strong one, can be carried and thrown while stunned, kills what it
// slides into while stunned, sinks in water, and when killed jumps up and falls off the
// screen, dropping a power-up. Off screen it parks; when its countdown runs out it gives
// its record back to the level, which builds it again later.
//
// The steps that differ between kinds are values (Rules) and virtual steps; the defaults
// are those of the snake.
#pragma once
#include <initializer_list>

#include "base/the_game.h"

class CSoundLabels;

class CGroundCreature : public CTheGame {
 public:
  static constexpr int kSprites = 10;     // the snake's
  static constexpr int kMaxSprites = 14;  // the stump's
  static constexpr int kStunTime = 200;
  static constexpr int kParkTicks = 150;

  // The sound sources are taken legs first when legsFirst is set, else mouth first.
  explicit CGroundCreature(Level* level, int legsFirst = 0);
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
  Sprite* m_apSprites[kMaxSprites] = {};
  int m_nSprites = kSprites;  // how many sprites the placement takes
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

  // The values of the model's steps that differ by kind; the defaults are the snake's.
  struct Rules {
    double footHeight = 2.0;
    // The point probe's owner is disregarded when its kind has any of these bits; 0: when
    // its kind is exactly 0x24.
    int pointIgnoreAny = 0;
    double pointRow = 4.0;  // the point probe's height above the position
    double headOffset = 3.0;
    int lowerMask = 0x2c;  // pass mask of the lower head probes
    double slideRebound = -0.6666666666666666;
    int turnAtLedges = 0;
    int ledgeTurnWhenDead = 1;  // 0: a creature killed this tick does not turn at a ledge
    // Riding and landing ground the creature only while it is not thrown (the snake's
    // riding: only while thrown; its landing: always).
    int rideOnlyUnthrown = 0;
    int landOnlyUnthrown = 0;
    double bounceFactor = 0.5;
    double smallBounce = 1.1;  // a bounce within this times the gravity either way is dropped
    int smallBounceSound = 0;  // ... with the ground sound
    int walkerLandsAtL = 0;    // 0: a walking creature lands with vy 0 and nFrame 0
    int stunCountWhileRecovering = 1;
    int groundClearedBeforeDisplay = 0;
    int frameEveryTick = 0;    // 0: nFrame advances on ground, carried or stunned
  };
  Rules m_rules;
  // The rules of the kinds that walk, watch and attack (turning at ledges, sinking a little
  // in water); their Parts change a few values.
  static Rules WatcherRules();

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
  // A dead tick, before the drop.
  virtual void OnDeadTick() {}
  // A tick that is neither stunned, dead nor drowning: the kind's walking states. The
  // default accelerates toward the faced side by dSpeed / dInertion.
  virtual void WalkStep();
  // The sprite of this tick (display step 1).
  virtual void ChooseSprite();
  // The kind's attack state ends (stunned, killed).
  virtual void ClearAttack() {}
  // After the body is written into the actor map.
  virtual void AfterWrite(Cmanager* actors) { (void)actors; }
  // After nFrame has advanced.
  virtual void AfterFrame() {}

  // Reads the kind's tuning from "Stwory.ini": each key of the motion section into its
  // value, held to low .. high (fallback, the shipped value, when it is no number), and the
  // shadow size from the shadow section, held to shadowLow .. 200.
  struct Tuning {
    const char* key;
    double* value;
    double fallback, low, high;
  };
  void ReadTuning(const char* motionSection, const char* shadowSection, int shadowFallback, int shadowLow,
                  std::initializer_list<Tuning> keys);
  void ReadTuning(const char* motionSection, const char* shadowSection, int shadowFallback,
                  std::initializer_list<Tuning> keys) {
    ReadTuning(motionSection, shadowSection, shadowFallback, 0, keys);
  }
  // A dead tick: the drop (once), then the fall through everything.
  void FallDead();
  // A stunned tick's slowing down.
  void Friction();
  // The feet in water: it sinks a little and slows down (the kinds that walk like spiders).
  void SinkIntoWater();
  // The feet in water, then drowning when the head probe HR, or else HL, met an owner of
  // any kind (the kinds that walk like spiders).
  void DrownUnderShelf(CTheGame* headLeft, CTheGame* headRight);
  void PlayLegs(const char* label);
  void PlayMouth(const char* label);
  int Frame() const;
  // A sprite's frame count, 1 for none.
  static int Phases(const Sprite* sprite);
  void TerrainMove(Cmanager* platforms, Cmanager* actors);
  void DisplayStep();
  int HeroFacesLeftOf(double px) const;
};
