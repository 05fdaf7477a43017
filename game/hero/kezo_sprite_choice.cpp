// Which sprite the hero shows this tick: the first state of a fixed priority list decides.
// Walking plays the footsteps; standing still draws the random idle phases.
#include "base/game_random.h"
#include "base/globals.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/sprite.h"

// Body and overlay are set together, so an overlay from an earlier pose cannot stay behind: a pose
// with -1, such as kPoseSwim, clears lpSwordSprite. The argument must be a KezoPoseId below
// kPoseCount.
void CKezo::SetPose(int pose) {
  const KezoPose& p = kKezoPoses[pose];
  const int body = fFacingLeft ? p.bodyL : p.bodyR;
  const int sword = fFacingLeft ? p.swordL : p.swordR;
  lpBodySprite = m_lpSprites[body];
  lpSwordSprite = sword >= 0 ? m_lpSprites[sword] : nullptr;
}

// swordL alone decides whether there is an overlay, so both numbers must be valid or both -1. Body
// and attack mask use the same variant, which keeps the mask matched to the drawn punch.
void CKezo::AttackFromList(AttackKind kind, int swordL, int swordR) {
  const int variant = (nPunchVariant >= 0 && nPunchVariant < kListMax) ? nPunchVariant : 0;
  lpBodySprite = lpPunch[kind][fFacingLeft ? kPunchLeft : kPunchRight][variant];
  lpAttackMask = lpPunch[kind][fFacingLeft ? kMaskLeft : kMaskRight][variant];
  lpSwordSprite = swordL >= 0 ? m_lpSprites[fFacingLeft ? swordL : swordR] : nullptr;
  // An ini without that variant leaves the plain pose rather than nothing to draw.
  if (!lpBodySprite) lpBodySprite = m_lpSprites[fFacingLeft ? kSprPunchL : kSprPunchR];
}

void CKezo::StandingAttack() {
  if (fSword) {
    lpBodySprite = m_lpSprites[fFacingLeft ? kSprSwordAttackLeft : kSprSwordAttackRight];
    lpSwordSprite = nullptr;
    return;
  }
  AttackFromList(kStandPunch, -1, -1);
}

// The two sounds fall at the start and middle of the body's cycle: with 8 frames, at nCounter 0
// and 4. With 1 frame the middle is also 0 and the else lets only the first play. ChooseSprite
// calls this before SetPose, so lpBodySprite is still the earlier choice.
void CKezo::PlayFootsteps(bool orderA) {
  if (g_fNativeExitHold) return;
  const char* first = orderA ? "SndTupTupL" : "SndTupTupP";
  const char* second = orderA ? "SndTupTupP" : "SndTupTupL";
  if (nCounter == 0)
    PlayLabel(first, nSourceSteps);
  else if (nCounter == BodyFrames() / 2)
    PlayLabel(second, nSourceSteps);
}

void CKezo::ChooseSprite() {
  if (fInWater) return SetPose(kPoseSwim);
  if (fDying) return SetPose(kPoseDying);
  if (fHurt) return SetPose(kPoseHurt);
  // Facing right, the lever outranks rope, flip, kicks and down attack; facing left it is tested
  // only after them, so moving either test changes which pose wins.
  if (!fFacingLeft && fLever) return SetPose(kPoseLever);
  if (fOnRope) return SetPose(kPoseRopeSwing);
  if (fFlip) return SetPose(kPoseFlip);
  if (fHighKick) return SetPose(kPoseHighKick);
  if (fKick) return SetPose(kPoseKick);
  if (fDownAttack) return SetPose(kPoseDownAttack);
  if (fFacingLeft && fLever) return SetPose(kPoseLever);
  if (fGliding) return SetPose(kPoseGlide);
  if (fOnLedge) return SetPose(kPoseLedge);
  // Only the turn flag that matches the facing counts, and climbing suppresses it so that the
  // climb test further down can be reached.
  if ((fFacingLeft ? fTurnLeft : fTurnRight) && !fClimbing) {
    if (fCarry) return SetPose(fTurning ? kPoseCarryTurnShort : kPoseCarryTurn);
    return SetPose(fTurning ? kPoseTurnFast : kPoseTurn);
  }
  if (fSomersault) return SetPose(kPoseSomersault);
  if (fJumpAnim) {
    if (fCarry) return SetPose(kPoseCarryJump);
    if (fFireHeld) return SetPose(kPoseThrow);
    if (!fAttack) return SetPose(kPoseJump);
    return AttackFromList(kJumpPunch, kSprJumpPunchMieczL, kSprJumpPunchMieczR);
  }
  if (fHardLanding) {
    if (fFireHeld) return SetPose(kPoseThrow);
    if (!fAttack) return SetPose(kPoseFall);
    return AttackFromList(kJumpPunch, kSprJumpPunchMieczL, kSprJumpPunchMieczR);
  }
  if (fCrouch) {
    if (fAttack) return AttackFromList(kCrouchPunch, kSprCrouchPunchMieczL, kSprCrouchPunchMieczR);
    return SetPose(kPoseCrouch);
  }
  if (fClimbing) return SetPose(kPoseClimb);
  if (fRun) {
    if (fCarry) {
      PlayFootsteps(true);
      return SetPose(kPoseCarryWalk);
    }
    if (fFireHeld) return SetPose(kPoseThrow);
    if (!fAttack) {
      PlayFootsteps(fFacingLeft != 0);
      return SetPose(kPoseRun);
    }
    return StandingAttack();
  }
  if (fFireHeld) return SetPose(kPoseThrow);
  if (fAttack) return StandingAttack();
  if (fCarry) return SetPose(kPoseCarryStand);
  ChooseIdle();
}

void CKezo::ChooseIdle() {
  const bool left = fFacingLeft != 0;
  int& phase = left ? nIdlePhaseL : nIdlePhaseR;
  qelCArray<int>& table = left ? tabIdleL : tabIdleR;
  Sprite* const* idle = left ? lpIdleL : lpIdleR;
  if (!fSword && lpBodySprite) {
    const int f = lpBodySprite->phases;
    // The divisor is f - 1, so a single-frame sprite is skipped to avoid a modulo by zero. With 9
    // frames the phase is reconsidered when nCounter is a multiple of 8.
    if (f != 1 && f > 0 && nCounter % (f - 1) == 0) {
      if (nCounter < kIdleAfterTicks) {
        phase = 0;
      } else {
        phase = left ? DrawIdlePhaseL() : DrawIdlePhaseR();
        if (phase < 0 || phase >= static_cast<int>(table.GetSize())) phase = 0;
        // Any table entry but the plain 1 restarts the count, so standing time must build up to
        // kIdleAfterTicks again before another draw.
        if (table.GetSize() > 0 && table[phase] != 1) nCounter = 0;
      }
    }
  }
  int shown = 1;
  // Phase 0 shows list entry 1 without asking the table.
  if (phase != 0 && phase < static_cast<int>(table.GetSize())) shown = table[phase];
  lpBodySprite = (shown >= 0 && shown < kListMax) ? idle[shown] : nullptr;
  // A list without the plain phase 1 shows the fixed standing sprite.
  if (!lpBodySprite) lpBodySprite = m_lpSprites[left ? kSprStoiL : kSprStoiR];
  lpSwordSprite = m_lpSprites[left ? kSprStoiMieczL : kSprStoiMieczR];
}

namespace {

// Returns a slot from 0 to sum - 1, not an index into chances: weights 3 and 1 with r = 10 give 10
// % 4 = 2, which ChooseIdle then looks up in its table.
int DrawIdle(const int* chances, int count) {
  const int r = GameRandom();
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += chances[i];
  qelCHECK_TEXT(sum != 0, "max", "KEZO - suma prawdopodobienstw relatywnych = 0", qelMsgAssertionFailed);
  return sum > 0 ? r % sum : 0;
}

}  // namespace

int CKezo::DrawIdlePhaseL() { return DrawIdle(nRelativeProbabilityL, nSumaL); }
int CKezo::DrawIdlePhaseR() { return DrawIdle(nRelativeProbabilityR, nSumaR); }
