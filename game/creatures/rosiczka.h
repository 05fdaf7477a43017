// CRosiczka: a sundew plant. It hides in the ground at its place, shows itself at random
// moments, snaps at the hero when he stands just to its left, and hides again. A hit or a
// kill makes it fall and lie stunned until it grows back and hides; it never dies, never
// moves and drops nothing. While it shows, attacks or hides it is in the actor map as a
// creature, so that the hero can touch, jump on and hit it.
#pragma once
#include "base/the_game.h"

class CSoundLabels;
class CSpriteLabels;

class CRosiczka : public CTheGame {
 public:
  static constexpr int kBand = 5715000;
  static constexpr int kRunPriority = 10008;
  static constexpr int kShowChance = 40;          // shows on one tick in this many, on average
  static constexpr double kAttackReach = 150.0;   // the hero this close to its left is attacked

  explicit CRosiczka(Level* level);
  ~CRosiczka() override;
  // Reads the kind's tuning from "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder while its record is the one being built: hidden.
  void Init(int num, double px, double py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Either makes it fall, whatever it was doing; 1.
  int Kill(double knockBackVx) override;
  int Hit(double vx, double strength) override;
  void ReturnToLevel() override;

  // The sprite of the state, from its first frame.
  void SetSprite();
  void Draw();
  int Frames() const;
  // Idle: nothing set.
  int IsIdle() const { return !(fShow | fHide | fFall | fStun | fGrow | fAttack); }

  CSpriteLabels* lpSprites = nullptr;
  Sprite* lpSprite = nullptr;
  CSoundLabels* lpSounds = nullptr;
  int nSourceLegs = -1;
  int nSourceMouth = -1;
  int fShow = 0, fHide = 0, fFall = 0, fStun = 0, fGrow = 0, fAttack = 0;
  int nRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int nFrame = 0;
  int nFrameWait = 0;
  int nFrameDelay = 0;  // a frame lasts nFrameDelay + 1 ticks

 private:
  // One step per state; each plays the state's sound on its first tick and otherwise
  // waits for the end of its cycle.
  void Waiting();
  void Showing();
  void Attacking();
  void Hiding();
  void Falling();
  void Stunning();
  void Growing();
  bool FirstTick() const { return nFrame == 0 && nFrameWait == nFrameDelay; }
  bool CycleEnd() const { return nFrame >= Frames(); }
  // Plays the state's sound on its first tick; true then.
  bool StartSound(const char* label, int source);
};
