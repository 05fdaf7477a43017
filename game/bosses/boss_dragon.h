// CBossDragon: the dragon boss, a body that never moves (drawn with the neck sprite, one
// frame per point of the head's path) and a head that rides along a fixed path and turns
// toward the hero. The neck frame is the dragon's clock: the neck swings between its two
// raised positions, pausing there and midway for bursts of jaw snaps that end in a stream
// of fireballs. A stamp while the head is held high (the dragon is stampable then) makes
// it recoil and lower its head to the ground, where it breathes fire along the ground; a
// stamp on the lowered head costs a life, and the dragon slides away to the right and
// back. The last life lost asks for the level's exit 0:1.
#pragma once
#include "bosses/boss.h"

class CBossDragon : public CBoss {
 public:
  static constexpr int kBand = 103000;
  static constexpr int kLives = 5;
  static constexpr int kPathPoints = 81;
  static constexpr int kAimFrames = 17;  // per jaw position
  static constexpr int kNeckStart = 21;
  static constexpr int kNeckTop = 51;
  static constexpr int kNeckMiddle = 36;
  static constexpr int kNeckLowered = 52;
  static constexpr int kNeckGround = 80;
  static constexpr double kSlideAway = 400.0;
  static constexpr double kSlideStep = 0.2;
  static constexpr double kCameraOffset = 140.0;
  static constexpr double kCameraRange = 240.0;
  static constexpr int kFireballTicks = 30;  // a fireball reaches the hero's place in this

  enum AimMode { kAimAtHero = 0, kAimLevel = 1, kAimRecoil = 2 };

  explicit CBossDragon(Level* level);

  void Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // A stamp while the head is high starts the recoil. 1.
  int Kill(double knockBackVx) override;
  // A stamp on the lowered head costs a life; then what Kill does. 1.
  int Hit(double vx, double strength) override;

  // The head's point on the path at the current neck frame (unrounded).
  void HeadPoint(double* hx, double* hy) const;
  void Display();
  void AimHead(int mode);
  // One tick of a jaw round of length ticks.
  void Breathe(int length);
  void Swing();
  void Lowered();
  void Hide();
  void Show();

  Sprite* lpSpriteHead = nullptr;
  Sprite* lpSpriteNeck = nullptr;
  Sprite* lpSpriteMissile = nullptr;
  int nNeckFrame = kNeckStart;
  int nHeadFrame = 0;
  int nHeadTarget = 0;
  int nNeckStep = 1;
  int nFireRounds = 0;
  int fJawOpen = 0;
  int nJawTimer = 0;
  double dSlide = 0.0;
  int nHeadX = 0;
  int nHeadY = 0;
  int fSwing = 0;
  int fBurst = 0;
  int fLowered = 0;
  int fLowerStarted = 0;
  int fBottomReached = 0;
  int fHiding = 0;
  // fHidden (the root's flag): slid away, now coming back.
  int nLives = kLives;
  int nRecoil = 0;
  // The neck step a burst resumes with; one for the whole class, as the bursts of every
  // dragon share it.
  static int nResumeStep;

 private:
  // Starts a burst of rounds when none runs (the neck stops), or ends the one that ran out
  // (the neck resumes). 1 while the burst still has rounds to breathe.
  int Burst(int rounds, int resumeStep);
  void StepHeadTowardTarget();
  void PlayAtHead(int source, const char* label);
  // The sprite's first-frame anchor: where the head's path is fastened.
  void Anchor(double* ax, double* ay) const;
};
