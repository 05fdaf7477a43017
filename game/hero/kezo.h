// CKezo: the hero. What the shell reads of it so far; the hero's own work grows here.
// Until the hero is built, its stand-in stands at the start point and walks left and right
// at a steady pace under the walk keys, so that the camera and the input can be followed.
#pragma once

#include "shell/the_game.h"

class qelCIni;

class CKezo : public CTheGame {
 public:
  CKezo() = default;
  ~CKezo() override = default;

  double dX = 0.0;        // current position, moved during the hero's tick
  double dY = 0.0;
  int fActive = 1;        // takes part in the tick
  int fHit = 0;           // was hit and recovers
  int fLeavingLevel = 0;  // walks out through an end-of-level marker
  int fGliding = 0;
  int fCrouch = 0;
  int nHearts = 3;

  // Set-up and per-level reset.
  void Init(Cmanager* platforms, double startX, double startY);
  void Reset(qelCIni* ini);
  void PlaceAt(double px, double py);
  // 1 once the hero has no lives left.
  int CheckGameOver();

  // Input actions of the game step's key dispatch.
  void Flip();
  void HighKick();
  void Kick();
  void DownAttack();
  void HistoryLeft();
  void HistoryRight();
  void HistoryUp();
  void HistoryDown();
  void HistoryJump();
  void WalkLeft();
  void WalkRight();
  void Climb();
  void OnJumpKeyStruck();
  void OnJumpKey();
  void Crouch();
  void CheckKeySequences();
  void Fire();
  void LeaveCannon();
};
