// CCamera: which 320 x 200 part of the level is seen. Each game step hands it the hero's
// position and facing (Follow) and then lets it move the view (Scroll). It keeps the hero in a
// box on the screen, shows more of the level ahead and below a falling hero, does not scroll
// past camera-stop shelves, can be aimed at a point of interest, and carries the hold timer
// of the screen shake. One camera, created by the application, behind g_lpCamera.
#pragma once

#include "base/the_game.h"

// What the camera reads of the hero each step (CKezo::CameraFacts); the default is a hero
// that stands still and plays.
struct CameraHero {
  double vx = 0.0, vy = 0.0;
  bool free = true;        // active, not hit, not leaving the level
  bool looksDown = false;  // gliding or crouching
};

class CCamera : public CTheGame {
 public:
  static constexpr int kHoldTicks = 17;
  static constexpr int kTurnTicks = 15;

  CCamera();
  ~CCamera() override;

  // Every member to its start value; the view offsets become x and y, each at least 0.
  void Reset(double x, double y);
  // The view's top-left corner to (x, y) at once; the target goes off.
  void SetPosition(double x, double y);
  void JumpTo(double x, double y);
  // The per-tick update of the aim from the hero's position and facing (the last argument,
  // the hero's hit flag, is not used); a hero looking down lowers the aim.
  void Follow(double x, double y, int facingLeft, int ignored, const CameraHero& hero);
  // Moves the view and writes its offsets to *outX, *outY (not written while the hero is
  // inactive, hit or leaving the level); the hero's speed sets how fast the box pushes.
  void Scroll(double* outX, double* outY, const CameraHero& hero);
  // The level's right and bottom edges (level pixels): the view never shows past them,
  // as it never shows left of or above the origin; 0 leaves that side open.
  void SetLevelEdges(double right, double bottom);
  // Starts a hold of kHoldTicks when none runs.
  void Hold();
  int IsHolding() const { return m_fHold; }
  // Aim halfway between the followed point and (x, y) until ClearTarget.
  void SetTarget(double x, double y);
  void ClearTarget() { m_fTarget = 0; }

  // View offsets: the negated level position of the view's top-left corner.
  double GetOffsetX() const { return m_dOffsetX; }
  double GetOffsetY() const { return m_dOffsetY; }
  double ViewLeft() const { return -m_dOffsetX; }
  double ViewTop() const { return -m_dOffsetY; }

  // Members (read by tests and the slide shows).
  double m_dOffsetX, m_dOffsetY;
  double m_dBoxLeft, m_dBoxRight, m_dBoxTop, m_dBoxBottom;
  double m_dAimX, m_dAimY;
  double m_dDesiredX, m_dDesiredY;
  double m_dStepX, m_dStepY;
  double m_dAimSpeedX, m_dAimSpeedY;
  double m_dMaxSpeedX, m_dMaxSpeedY;
  double m_dFollowX, m_dFollowY, m_dPrevFollowY;
  double m_dPushX, m_dPushY;
  double m_dTargetX, m_dTargetY;
  int m_fTarget;
  int m_fLookDown;
  int m_fStopAbove, m_fStopBelow;
  int m_fHold, m_nHoldCountdown;
  int m_nTurnCountdown;
  int m_nFacing;  // adopted facing: 0 right, 1 left
  double m_dLevelRight = 0.0, m_dLevelBottom = 0.0;  // SetLevelEdges; kept by Reset
};
