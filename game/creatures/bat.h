// CBat: a bat. It flutters in a box that two linked markers give, by short random steps
// that change every half wing cycle, or hangs until the hero comes near and then flies to
// its box. Any hit kills it: it falls off and drops a power-up.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CBat : public CTheGame {
 public:
  static constexpr int kBand = 5728000;
  static constexpr int kRunPriority = 8;
  static constexpr int kDropTable = 20;
  static constexpr int kParkTicks = 150;
  enum Mode { kFlutter = 1, kHang = 2 };

  explicit CBat(Level* level);
  ~CBat() override;

  // Reads the bat's tuning from "Stwory.ini" and checks it.
  void Init() override;
  // Placement by the manager's builder while its record is the one being built.
  void Init(int recordNumber, double px, double py, int mode, int aux, int displayPriority, Sprite* hang, Sprite* fly,
            Sprite* die, Sprite* startFly, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Kill(double knockBackVx) override;
  int Hit(double hitVx, double strength) override;
  int WakeUp() override;
  void ReturnToLevel() override;
  void Silence() override;

  double dKillJumpPower = 0.0, dGravity = 0.0;
  int nAttackRange = 0;  // a squared distance in pixels
  int nMode = 0, nAux = 0;
  double dCentreX = 0.0, dCentreY = 0.0, dHalfWidth = 0.0, dHalfHeight = 0.0;
  double dOffX = 0.0, dOffY = 0.0, dStepX = 0.0, dStepY = 0.0;
  int fHanging = 0, fStarting = 0, fFlying = 0, fDropPending = 0;
  int nDirX = 0, nDirY = 0;
  int nFrame = 0;
  int nDisplayPriority = 0;
  Sprite* lpSprHang = nullptr;
  Sprite* lpSprFly = nullptr;
  Sprite* lpSprDie = nullptr;
  Sprite* lpSprStartFly = nullptr;
  Sprite* lpSprite = nullptr;
  CSoundLabels* m_lpSounds = nullptr;
  int nSource1 = -1;  // flying, hanging and dying
  int nSource2 = -1;  // the shout

 private:
  void HangStep();
  void FlutterStep();
  void PlayOn(int source, const char* label, int loop);
  int Frame() const;
};
