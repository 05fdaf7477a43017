// CFigureFlyer: what the mosquito, the fly and the wasp share. Placed from its record and
// two linked records (the first one's x and the second one's y give the signed half sizes
// of its figure), it flies its figure around the placed point while alive and writes itself
// into the actor map as a creature. Any hit kills it: it is knocked up and away, falls
// with drag and gravity, drops one power-up and never comes back to the level. A live one
// that parks long enough hands its record back to the level.
#pragma once
#include "base/the_game.h"
#include "creatures/flight_figures.h"

class CSoundLabels;

class CFigureFlyer : public CTheGame {
 public:
  static constexpr int kParkTicks = 150;
  static constexpr double kParkX = 480.0, kParkY = 360.0;
  static constexpr double kDrag = 0.9523809523809523;  // 20 / 21 a tick while falling
  static constexpr double kDropLift = 20.0;            // the drop starts this far above the body

  // What differs between the kinds: the class named in reports, the "Stwory.ini" section
  // stem ("Mosquito" reads "Mosquito.Ruch" and "Mosquito.Shadow"), the run priority and the
  // power-up table of the drop.
  struct Kind {
    const char* className;
    const char* section;
    int runPriority;
    int dropTable;
  };

  CFigureFlyer(Level* level, const Kind& kind);
  ~CFigureFlyer() override;

  // Reads the kind's tuning from "Stwory.ini" and checks it.
  void Init() override;
  int Hit(double hitVx, double strength) override;
  int WakeUp() override;
  void ReturnToLevel() override;

  CFlightTables m_tables;
  int nFigure = 0;
  int nAngle = 0, nAngleSpeed = 0;
  double dCentreX = 0.0, dCentreY = 0.0;
  double dHalfX = 0.0, dHalfY = 0.0;  // signed: a link left or above mirrors the figure
  double dPrevX = 0.0;                // x at the start of the last live step
  double dGravity = 0.0, dKillJumpPower = 0.0;
  int nRunPriority = 0, nDisplayPriority = 0;
  int fDropPending = 0;
  int nFrame = 0;
  Sprite* lpSprite = nullptr;
  CSoundLabels* m_lpSounds = nullptr;
  int nSource = -1;

 protected:
  // Placement's shared part: the record, the position, the figure from the record being
  // built and its links, a fresh live state.
  void Place(int recordNumber, double px, double py, int figure, int angleSpeed, int displayPriority,
             CSoundLabels* sounds);
  // One live step: the angle from the tick counter and the point of the figure.
  void FigureStep();
  // One dead step: the drop on the first one, then drag and gravity.
  void FallStep();
  // 1 facing left when it moved left since the start of the last live step, 0 when it
  // moved right, unchanged otherwise.
  void FacingStep();
  // The shared part of a kill: knocked away with the kill jump power, dead.
  void Knock(double knockBackVx);
  // Plays a label of the kind's sounds at the flyer on its source.
  void PlayOnSource(const char* label, int mode);
  // Enters the current sprite at frame (modulo its frame count) into the display list.
  void Display(int frame);
  // Alive: writes the current sprite at frame into the actor map, itself the owner, so
  // that the hero meets it as a creature this tick.
  void WriteActor(Cmanager* actors, int frame);
  // kRunParked once the sprite lies wholly beyond the park margins, else 0.
  int ParkTest() const;
  static int Frames(const Sprite* sprite);

  Kind m_kind;

 private:
  void TakeFigure(int recordNumber);
};
