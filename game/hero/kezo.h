// CKezo: the hero, the one figure the player steers. One object for the whole run of the
// program (behind g_lpKezo): levels, restarts and game overs reset its state and keep its
// sprites and sounds. Its state is a set of independent int flags; the sprite shown is chosen
// from them each tick by a fixed priority list. Other objects read its position (dX, dY or the
// root's x, y), speed and a few flags; see each member.
#pragma once

#include <string>

#include "base/camera.h"
#include "base/the_game.h"
#include "hero/kezo_flags.h"
#include "hero/kezo_sprites.h"
#include "korvel_Array.h"

class qelCIni;
class Sample;
struct KezoProbes;

class CKezo : public CTheGame, public KezoFlags {
 public:
  static constexpr int kListMax = 10;        // entries of every idle, sample and punch list
  static constexpr int kNameMax = 29;        // longest sprite or sample name a list takes
  static constexpr int kRunPriority = 20000;
  static constexpr int kBodyPriority = 5000000;
  static constexpr int kSwordPriority = 5000010;
  static constexpr int kIdleAfterTicks = 71;  // standing still this long draws idle phases
  static constexpr int kHistoryAgeLimit = 1000;
  static constexpr int kHistoryAgeWrap = 10000;
  static constexpr int kRopeGrabDelay = 15;
  // Highest heart bank a saved game may bring back: twelve slots fill the heads-up row.
  static constexpr int kHeartBankMax = 12;

  // Takes the five sound sources; everything else empty.
  CKezo();
  // Releases every sprite, sample and sound source.
  ~CKezo() override;

  // ---- life cycle (kezo_setup.cpp, kezo_tuning.cpp) ----
  // Once per program: state, fixed sprites, sound labels, and the lists of "Kezo.ini". The
  // food bar's frames give the most food (without it, a fixed most).
  void Init(Cmanager* shelves, double startX, double startY, const Sprite* foodBar = nullptr);
  // New game and game over: the tuning from ini (null keeps it) and a fresh hero at the
  // respawn point.
  void Reset(qelCIni* ini);
  // 0 while the game goes on; 1 once after the death sequence ended (the hero is reset).
  int CheckGameOver();
  // The first tick of the next level.
  void StartLevel();
  // The level creation puts the hero at the level's start point.
  void PlaceAt(double px, double py);
  // The level's water line: the y of its first active "WaterLine" record; without one the
  // line lies below every level.
  void TakeWaterLine(Level& level);

  // ---- counters and persistent state (kezo_counters.cpp) ----
  void SetRespawnPoint(int px, int py);
  void RefillFood();
  // Coins in bits 24-31, hearts 16-23, heart bank 8-15, bit 0 the sword.
  unsigned int GetPersistentState() const;
  // A saved word: coins kept within 0..99, the bank at most kHeartBankMax and the hearts
  // within 0..bank (a save file is outside input); a low byte of 1 gives the sword.
  void SetPersistentState(unsigned int word);
  void DrawSparkle();

  // ---- per tick (kezo_run.cpp, kezo_sprite_choice.cpp) ----
  void EnterRunList();
  int Run(Cmanager* wskShelf, Cmanager* wskMonster) override;
  void ChooseSprite();
  int DrawIdlePhaseL();
  int DrawIdlePhaseR();
  void GlideStep();
  void LeverStep();
  void RopeStep();
  int IsKeyHistoryEmpty() const;
  void ExpireKeyHistory();
  // What the camera reads of the hero this step.
  CameraHero CameraFacts() const;

  // ---- movement (kezo_movement_*.cpp) ----
  void CheckWater();
  void Brake();
  void CheckRun();
  void AccelerateRight();
  void AccelerateLeft();
  void Jump(int bouncePower);
  void DoubleJump();
  void JumpSteer();
  void Fly();
  void Swim();
  void Fall();
  void CarryStep(Cmanager* cm1);
  void CrouchStep(Cmanager* cm1);
  void AttackStep();
  void TurnStep();
  void ClimbStep();
  void LeaveEdge();
  void SwampStep();
  // Moves with the object below (hides the root's MoveBy for the hero's own position).
  void MoveBy(double dx, double dy);

  // ---- input actions (kezo_actions.cpp) ----
  void Flip();
  void FlipStep();
  void HighKick();
  void Kick();
  void DownAttack();
  void WalkLeft();
  void WalkRight();
  void OnJumpKey();
  void OnJumpKeyStruck();
  void Climb();
  void Crouch();
  void Fire();
  void LeaveCannon();
  void HistoryLeft();
  void HistoryUp();
  void HistoryRight();
  void HistoryDown();
  void HistoryJump();
  void CheckKeySequences();

  // ---- collisions, damage, pick-ups ----
  void Collisions(Cmanager* cm1, Cmanager* cm2);
  void CollisionWMonsters(Cmanager* cm1);
  void HitRecovery();
  void ImmortalBlink();
  void TakePowerUp(int kind, double amount, CTheGame* powerUp);

  // ---- sounds (kezo_sound.cpp): a label of m_SoundLabels, once, at the view origin ----
  void PlayLabel(const char* label, int source);
  void PlayLabelAt(const char* label, int source, int px, int py);

  // Frame count of a fixed sprite (1 for a missing one, so that cycles stay defined).
  int Frames(int sprite) const;
  int BodyFrames() const;
  Sprite* Fixed(int sprite) const { return m_lpSprites[sprite]; }

  // ======== members ========
  // Position, motion and points.
  double dX = 0.0, dY = 0.0;
  double dJumpVelocity = 0.0;
  double dJumpStep = 0.0;
  double dJumpDamp = 0.0;
  double dCarryWeight = 0.0;
  double dRideDX = 0.0, dRideDY = 0.0;
  double dRespawnX = 0.0, dRespawnY = 0.0;
  double dStartX = 0.0, dStartY = 0.0;
  double dRelocateDX = 0.0, dRelocateDY = 0.0;
  double dHangOffset = 0.0;

  // Counters (the heads-up display reads them).
  int nHearts = 3;
  int nHeartBank = 3;
  int nCoins = 0;
  int nCoinsUnits = 0, nCoinsTens = 0;
  int nImmortalTime = 0;

  // Idle phases, key history and other state.
  int nRelativeProbabilityL[kListMax] = {};
  int nRelativeProbabilityR[kListMax] = {};
  int nSumaL = 0, nSumaR = 0;
  int nIdlePhaseL = 0, nIdlePhaseR = 0;
  double dCarryOffsetX = 0.0, dCarryOffsetY = 0.0;
  int nRandom = 0;
  int nRopeSegment = 0;
  qelCArray<int> tabIdleL;
  qelCArray<int> tabIdleR;
  int nKeyHistory[kListMax] = {};
  int nHistoryAge = 0;
  int nKeyHistoryCount = 0;
  Cmanager* lpShelfManager = nullptr;
  double dSparkleDX = 0.0, dSparkleDY = 0.0, dSparkleVX = 0.0, dSparkleVY = 0.0;

  // Sprites and samples, loaded by Init and released by the destructor.
  Sprite* m_lpSprites[kSprCount] = {};
  Sprite* lpIdleL[kListMax] = {};
  Sprite* lpIdleR[kListMax] = {};
  int nPunchVariant = 0;
  // The attack lists by kind (standing, jump, crouch) and list (punch left, its mask, punch
  // right, its mask), with the count of variants of each kind.
  enum AttackKind { kStandPunch, kJumpPunch, kCrouchPunch, kAttackKinds };
  enum AttackList { kPunchLeft, kMaskLeft, kPunchRight, kMaskRight, kAttackLists };
  Sprite* lpPunch[kAttackKinds][kAttackLists][kListMax] = {};
  int nPunchSprites = 0, nJumpPunchSprites = 0, nCrouchPunchSprites = 0;
  Sample* lpIdleSamples[kListMax] = {};
  int nIdleSamples = 0;

  Sprite* lpBodySprite = nullptr;
  Sprite* lpSwordSprite = nullptr;
  Sprite* lpAttackMask = nullptr;
  CTheGame* o_lpStandOn = nullptr;
  CTheGame* o_lpFlyingRope = nullptr;
  CTheGame* o_lpCandidate = nullptr;
  CTheGame* o_lpDzwigam = nullptr;
  CTheGame* o_lpPotwor = nullptr;
  CTheGame* o_lpCannon = nullptr;
  CTheGame* o_lpRope = nullptr;
  qelCHashArray<int> m_SoundLabels;
  int nSourceMove = -1, nSourceSteps = -1, nSourceAttack = -1, nSourceEffects = -1, nSourceItem = -1;

  Sample* lpJumpSounds[kListMax] = {};
  int nJumpSounds = 0;
  Sample* lpJJSounds[kListMax] = {};
  int nJJSounds = 0;
  Sample* lpPunchSounds[kListMax] = {};
  int nPunchSounds = 0;
  int nJumpPhase = 0;
  int nCounter = 0;
  int nDeathTime = 0;


  // Tuning and food ("Kezo.ini", read by Reset).
  double dGroundSpeed = 0.0, dGroundJumpSpeed = 0.0, dGroundGravity = 0.0, dGroundJumpPower = 0.0,
         dGroundVertBreaks = 0.0, dGroundBreaks = 0.0, dGroundJumpRange = 0.0, dGroundInertion = 0.0,
         dGroundJumpInertion = 0.0;
  double dReJumpPower = 0.0, dGlideVect = 0.0, dVertPunchVect = 0.0;
  double dWaterSpeed = 0.0, dWaterJumpSpeed = 0.0, dWaterGravity = 0.0, dWaterJumpPower = 0.0,
         dWaterVertBreaks = 0.0, dWaterBreaks = 0.0, dWaterJumpRange = 0.0, dWaterInertion = 0.0,
         dWaterJumpInertion = 0.0;
  double dSpeed = 0.0, dJumpSpeed = 0.0, dGravity = 0.0, dJumpPower = 0.0, dVertBreaks = 0.0, dBreaks = 0.0,
         dJumpRange = 0.0, dInertion = 0.0, dJumpInertion = 0.0;
  double dSwampBreaks = 0.0, dSwampJumpPower = 0.0;
  double dFood = 0.0, dFoodMax = 0.0, dFoodFactor = 0.0;

  // Working members of the collision pass.
  int fNoRide = 0;
  int fPickUpCandidate = 0;
  CTheGame* o_lpLastStruck = nullptr;

  // Copies the ground or the water set into the current one.
  void UseGroundSet();
  void UseWaterSet();

 private:
  void ClearState();
  void LoadFixedSprites();
  void LoadSoundLabels();
  void ReadLists(qelCIni& ini);
  void ReadTuning(qelCIni& ini);
  void SetPose(int pose);
  void ChooseIdle();
  void PlayFootsteps(bool orderA);
  void StandingAttack();
  void AttackFromList(AttackKind kind, int swordL, int swordR);
  void EndOfTick();
  void ClearCarry();
  // The collision pass's steps (kezo_collisions.cpp), in the order Collisions runs them.
  void RideAndClear(KezoProbes& p);
  void ProbeSides(KezoProbes& p, Cmanager* cm2);
  void ProbeHeadAndChest(KezoProbes& p, Cmanager* cm1);
  void ProbeFeet(KezoProbes& p, Cmanager* cm1);
  void FindPickUp(KezoProbes& p);
  void StandOnFeet(KezoProbes& p);
  void WadeInSwamp(KezoProbes& p);
  void HoldRope(KezoProbes& p);
  void CatchFlyingRope(const KezoProbes& p);
  void StopAtLedge(const KezoProbes& p);
  void FilterFeet(KezoProbes& p);
  void TakeKindsUnder(KezoProbes& p);
  void TeleportOrCheckPoint(KezoProbes& p);
  void DeliverCarried(const KezoProbes& p, Cmanager* cm1);
  void MeetWallsAndCeiling(const KezoProbes& p);
  void RideAlignAndStepOn(const KezoProbes& p);
  void StandByPickUp();
  void Land(KezoProbes& p, Cmanager* cm1);
  // Parts of the walls step: a wall on one side blocks a move towards it; the ceiling stops a
  // rise; a flip or high kick that meets either becomes a plain attack.
  void MeetWall(bool towards, int& blocked, int otherBlocked, int& key, double sx);
  void MeetCeiling(double sy, bool bothHeads);
  void StopFlipAtWall();
  // Parts of landing: the touch-down, the sole lifted out of the ground, the jump's end.
  void TouchDown(const KezoProbes& p);
  void UnstickSole(KezoProbes& p, Cmanager* cm1);
  void EndJump(const KezoProbes& p);
  // The collision pass's steps on the actors' map (kezo_contacts.cpp).
  Sprite* ChooseAttackMask();
  void AttackContacts(Cmanager* cm2);
  void StompContacts(Cmanager* cm2);
  void BodyContacts(Cmanager* cm1, Cmanager* cm2);
  void PowerUpsUnderBody(Cmanager* cm2);
  void TakeFrom(CTheGame* owner);
  void WorkLever(CTheGame* owner);
  // Damage (kezo_damage.cpp): pushed away from a monster; one tick of the death sequence.
  void KnockBackFrom(CTheGame* monster);
  void DeathStep();
};
