// CSpiderSmall: a small spider on a vertical thread. From its place it heads for the height
// of its linked record, then shuttles between the heights of that record and the record
// linked to it, turning about at each end; it keeps its x. Any hit or kill throws it off
// the thread: it drops a power-up and falls out of the level.
#pragma once
#include "base/the_game.h"

class CSoundLabels;
class CSpriteLabels;

class CSpiderSmall : public CTheGame {
 public:
  static constexpr int kBand = 5722000;
  static constexpr int kRunPriority = 8;
  static constexpr int kParkTicks = 150;
  static constexpr int kDropTable = 19;

  explicit CSpiderSmall(Level* level);
  ~CSpiderSmall() override;

  // Reads the spider's tuning from "Stwory.ini" and checks it.
  void Init() override;
  // Placement by the manager's builder while its record is the one being built; speed in
  // pixels per tick. False (reported, nothing placed) when the record's links do not give
  // the two heights.
  bool Init(int recordNumber, double px, double py, int speed, int displayPriority, CSpriteLabels* sprites,
            CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Kill(double knockBackVx) override;
  int Hit(double hitVx, double strength) override;
  int WakeUp() override;
  void ReturnToLevel() override;

  // The sprite of the first movement flag set; resetFrame restarts the animation (its
  // first frame then lasts two ticks).
  void SetSprite(int resetFrame);
  void Draw();

  Sprite* lpSprite = nullptr;
  int fGoUp = 0, fGoDown = 0, fRotateUp = 0, fRotateDown = 0;
  CSpriteLabels* lpSprites = nullptr;
  CSoundLabels* lpSounds = nullptr;
  int nSource = -1;
  double dGravity = 0.0, dKillJumpPower = 0.0;
  double dTop = 0.0, dBottom = 0.0;  // y grows downwards: dTop <= dBottom
  double dSpeed = 0.0;
  int nRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int nFrame = 0, nFrameWait = 0, nFrameDelay = 0;
  int fDropPowerUp = 0;

 private:
  void GoingUp();
  void GoingDown();
  void RotatingUp();
  void RotatingDown();
  void Dying();
  // The tick right after SetSprite(1): the step only plays its sound.
  bool FirstTick() const { return nFrame == 0 && nFrameWait == nFrameDelay; }
  bool CycleEnd() const;
  void RestartCycle();
  void Play(const char* label);
};
