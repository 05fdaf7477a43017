// CKezoOnTheMap: the hero's walker on the overworld map. It walks along the opened paths
// that the map writes into the platform map, stops on the entrances of the actor map
// (gliding onto one it reaches and snapping when it is under its centre), and raises an
// enter request on fire when its entrance's entry has a level. In selection mode it does
// not walk: it follows the mouse, and the keys step between five fixed stops.
#pragma once
#include "base/the_game.h"

class Sprite;

class CKezoOnTheMap : public CTheGame {
 public:
  static constexpr int kNoEntry = 0x1000000;  // standing on no entrance
  static constexpr int kCentring = 0x2000000; // gliding onto an entrance
  static constexpr int kPhases = 40;
  static constexpr int kStops = 5;

  CKezoOnTheMap();
  ~CKezoOnTheMap() override;
  CKezoOnTheMap(const CKezoOnTheMap&) = delete;
  CKezoOnTheMap& operator=(const CKezoOnTheMap&) = delete;

  void Init(Cmanager* platforms, double px, double py);
  void SetPosition(double px, double py) { m_dX = px, m_dY = py; }
  void SetPositionInt(int px, int py) { m_dX = px, m_dY = py; }
  void EnterRunList();
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void GoLeft(Cmanager* platforms, int* outX, int* outY);
  void GoRight(Cmanager* platforms, int* outX, int* outY);
  void GoUp(Cmanager* platforms, int* outX, int* outY);
  void GoDown(Cmanager* platforms, int* outX, int* outY);
  void Enter();
  void SetStopFromLevel(int n);
  // Built into the unoptimised release program only: the walker's movement and entrance
  // state back to its Init values (position, sprites, shadow size, frame counter, phase
  // offsets and the halt and enter requests kept), selection mode off, and no screen
  // change pending. Returns the walker; the argument is not used.
  CKezoOnTheMap* ResetState(int unused);
  double GetX() override { return m_dX; }
  double GetY() override { return m_dY; }

  int m_anStops[kStops][2];
  int m_fSelectionMode = 1;
  double m_dX = 0.0, m_dY = 0.0;
  int m_nCurrentEntry = kNoEntry;
  int m_nChosenEntry = 0;
  int m_afPhase[kPhases] = {};
  double m_adPhase[kPhases][2] = {};
  int m_nFirstPhase = 0, m_nEndPhase = 0;
  CTheGame* m_apPhaseOwner[kPhases] = {};
  double m_dAverageX = 0.0, m_dAverageY = 0.0;
  int m_nAverageCount = 0;
  CTheGame* m_lpLastFound = nullptr;
  CTheGame* m_lpUnderCentre = nullptr;
  CTheGame* m_lpLastStop = nullptr;
  CTheGame* m_lpTargetPath = nullptr;
  Sprite* m_lpSprLeft = nullptr;
  Sprite* m_lpSprRight = nullptr;
  Sprite* m_lpSprUp = nullptr;
  Sprite* m_lpSprDown = nullptr;
  Sprite* m_lpSprCurrent = nullptr;
  int m_nFrameCounter = 0;
  int m_fLeft = 0, m_fRight = 0, m_fUp = 0, m_fDown = 0;
  int m_fEnterKey = 0;
  int m_fMoving = 0;
  int m_fOnEntrance = 0;
  int m_fEnterRequest = 0;  // read and cleared by the application's map tick
  int m_fHaltRequest = 0;   // set by every game step; the walker stops on its next run
  // Set by a load: the enter key that chose the slot may still be held, and enters nothing
  // until a run passes without an enter asked for (the key let go).
  int m_fEnterAfterRelease = 0;
  int m_fEnterAsked = 0;     // Enter was asked for since the last run
  int m_fCentring = 0;
  int m_nStop = 0;

 private:
  struct Probe {
    int dx, dy;
  };
  void Go(Cmanager* platforms, int* outX, int* outY, int* flag, int first, int end, const Probe (&probes)[5], int stepBy);
  void StopCheck(Cmanager* actors);
  void MoveStep(Cmanager* platforms);
  void TurnWindow();
  void DisplayEntry();
  int FrameOf(const Sprite* sprite) const;
};
