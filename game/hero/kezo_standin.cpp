// The hero until it is built: it stands where it is placed and walks under the walk keys.
#include "hero/kezo.h"

namespace {
constexpr double kWalkStep = 2.0;
}

void CKezo::Init(Cmanager*, double startX, double startY) { PlaceAt(startX, startY); }
// Clears just these two flags; position, facing and hearts stay as they were, and the ini is not
// read.
void CKezo::Reset(qelCIni*) {
  fHit = 0;
  fLeavingLevel = 0;
}
// Sets x, y and dX, dY together. The walk methods step from dX, so setting one pair alone would
// let the two drift apart.
void CKezo::PlaceAt(double px, double py) {
  x = dX = px;
  y = dY = py;
}
int CKezo::CheckGameOver() { return nHearts <= 0 ? 1 : 0; }

void CKezo::Flip() { fFacingLeft = !fFacingLeft; }
void CKezo::HighKick() {}
void CKezo::Kick() {}
void CKezo::DownAttack() {}
void CKezo::HistoryLeft() {}
void CKezo::HistoryRight() {}
void CKezo::HistoryUp() {}
void CKezo::HistoryDown() {}
void CKezo::HistoryJump() {}
// Turns before stepping and keeps dY: from dX 100 one call gives 98.
void CKezo::WalkLeft() {
  fFacingLeft = 1;
  PlaceAt(dX - kWalkStep, dY);
}
void CKezo::WalkRight() {
  fFacingLeft = 0;
  PlaceAt(dX + kWalkStep, dY);
}
void CKezo::Climb() {}
void CKezo::OnJumpKeyStruck() {}
void CKezo::OnJumpKey() {}
void CKezo::Crouch() {}
void CKezo::CheckKeySequences() {}
void CKezo::Fire() {}
void CKezo::LeaveCannon() {}
