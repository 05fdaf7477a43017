// What a contact costs the hero: a stomp hurts the creature, a carried object shields the
// hero, anything else costs a heart, knocks the hero back and restarts the level's objects
// once the immunity has run down to 30; the last heart lost runs the death sequence. The
// immortality counts down here and shows as a sparkle.
#include "base/camera.h"
#include "base/display_requests.h"
#include "base/globals.h"
#include "base/hud_state.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"

namespace {

constexpr double kKnockBack = 8.0;
// Starts below kImmunityRest, so immunity won by a shield is shorter than that after a lost heart.
constexpr int kShieldTicks = 70;
constexpr int kRestartAt = 30;
// The timer rests at this value while there is no immunity, so the next one starts with a full
// count.
constexpr int kImmunityRest = 100;
constexpr int kDeathTicks = 100;

}  // namespace

// The hero is thrown away from the monster: with the monster at 90 and the hero at 100, vx is 8
// and dX becomes 108. A null monster throws the hero to the left.
void CKezo::KnockBackFrom(CTheGame* monster) {
  vx = (monster && monster->x <= dX) ? kKnockBack : -kKnockBack;
  dJumpStep = 0.0;
  dJumpVelocity = dReJumpPower;
  nJumpPhase = 0;
  dJumpDamp = 1.0;
  dX += vx;
  fOnGround = fGroundFound = fCrouch = 0;
  nCounter = 0;
  dY -= 6.0;
  fJump = fInAir = 1;
}

// Uses up the flags left by StompContacts and BodyContacts, so it has to follow them. Clearing
// fMonsterContact at the end keeps one contact from being charged twice.
void CKezo::CollisionWMonsters(Cmanager* cm1) {
  qelCHECK_TEXT(cm1 != nullptr, "wskShelf", "KEZO - nulowy wskaznik do managera kolizji polek", qelMsgAssertionFailed);
  if (fMonsterContact) {
    if (fStomp) {
      qelCHECK_TEXT(o_lpPotwor != nullptr, "o_lpPotwor",
                    "KEZO - nulowy wskaznik na potwora w funkcji CollisionWMonsters", qelMsgAssertionFailed);
      if (o_lpPotwor) {
        o_lpPotwor->Hit(vx, 5.0);
        if (fDownAttack) o_lpPotwor->Kill(fFacingLeft ? -10.0 : 10.0);
      }
      if (fDownAttack) fDownAttack = 0;
    } else if (!fLoseHeart && o_lpDzwigam && o_lpPotwor) {
      // The carried object takes the blow.
      CTheGame* shield = o_lpDzwigam;
      ClearCarry();
      shield->Throw(cm1, fFacingLeft, 2.0, vx);
      fImmortal = 1;
      nImmortalTime = kShieldTicks;
      PlayLabel("SndHit", nSourceMove);
      fMonsterContact = 0;
      // With fHit cleared, HitRecovery neither restarts the level nor moves the hero to the
      // respawn point.
      fHurt = fHit = 0;
      KnockBackFrom(o_lpPotwor);
    } else {
      if (o_lpDzwigam) {
        CTheGame* carried = o_lpDzwigam;
        ClearCarry();
        carried->Throw(cm1, fFacingLeft, 0.0, 0.0);
      }
      // While fHurt is set, further contacts take no more hearts.
      if (!fHurt) {
        if (nHearts > 0 && !fLoseHeart) {
          PlayLabel("SndHit", nSourceMove);
          // Zero hearts is still alive: going from 1 to 0 only knocks the hero back, and death
          // needs the next loss, to -1.
          --nHearts;
          g_fHeartLost = 1;
          fHurt = 1;
          KnockBackFrom(o_lpPotwor);
          fLever = fLeverRunBack = fLeverRunFore = 0;
          o_lpStandOn = nullptr;
          fClimbing = fCanClimb = fOnRope = 0;
        } else if (!fImmortal) {
          // Hunger, a hole or the last heart.
          if (nHearts == 0) nCounter = 0;
          --nHearts;
          g_fHeartLost = 1;
          fHurt = 1;
        }
      }
      if (fLoseHeart) {
        fHurt = 1;
        PlayLabel(nHearts < 0 ? "SndDie" : "SndHole", nSourceMove);
        fGroundSoundDone = 1;
        fLoseHeart = 0;
      }
    }
    fMonsterContact = fStomp = 0;
  }
  // Stands outside the contact block so that the death sequence advances on each call, with or
  // without a contact.
  if (nHearts < 0) DeathStep();
}

void CKezo::DeathStep() {
  if (!fDying) {
    const int ox = g_lpCamera ? static_cast<int>(g_lpCamera->GetOffsetX()) : 0;
    const int oy = g_lpCamera ? static_cast<int>(g_lpCamera->GetOffsetY()) : 0;
    const double sx = dX + ox, sy = dY + oy;
    // The death must be visible, so a hero outside this part of the screen is moved to screen
    // position 150, 150. With a camera offset of -1000 and dX 1020 the screen x is 20, and dX
    // becomes 1150.
    if (!(sx > 50 && sx < 250 && sy > 50 && sy < 180)) {
      dX = 150.0 - ox;
      dY = 150.0 - oy;
    }
    dRespawnX = dStartX;
    dRespawnY = dStartY;
    nCounter = 0;
    PlayLabel("SndDie", nSourceMove);
    g_fHeartLost = 0;
    g_fDying = g_fDeathFade = g_fTransitionRequest = 1;
    fDying = 1;
    return;
  }
  fActive = 0;
  // The animation stops on its last frame instead of wrapping.
  if (nCounter < BodyFrames() - 1) ++nCounter;
  ++nDeathTime;
  // Equality makes the fade requests go out once; fGameOver follows on the next call.
  if (nDeathTime == kDeathTicks) {
    g_fTransitionRequest = 1;
    g_fDying = 0;
    g_fDeathFade = 1;
    g_fParkAll = 1;
    dJumpVelocity = vx = vy = 0.0;
  } else if (nDeathTime > kDeathTicks) {
    fGameOver = 1;
  }
}

// After a hit the steps are spread over calls: at 30 the restart is requested and fHurt cleared,
// and on the next call, at 29, the hero moves to the respawn point and fHit ends.
void CKezo::HitRecovery() {
  if (fHurt) {
    fImmortal = 1;
    if (nImmortalTime < kRestartAt) fHurt = 0;
  }
  if (fHit) {
    if (nImmortalTime == kRestartAt) {
      vx = vy = dJumpVelocity = 0.0;
      fHurt = fDoubleJump = fGlideKey = fGliding = fGlide = fInAir = fJump = fHardLanding = 0;
      fOnGround = fGroundFound = 1;
      fFacingLeft = 0;
      g_fTransitionRequest = g_fParkAll = g_fRestartLevel = 1;
      dFood = dFoodMax;
      fOnRope = 0;
      nRopeGrabDelay = 3;
      o_lpStandOn = o_lpFlyingRope = o_lpCandidate = o_lpDzwigam = o_lpPotwor = o_lpRope = nullptr;
      fCarry = fCarryKey = 0;
      dCarryWeight = 0.0;
      fSword = 0;
    } else if (nHearts >= 0 && !fHurt) {
      fFacingLeft = 0;
      dX = dRespawnX;
      dY = dRespawnY;
      fHit = 0;
      if (g_lpCamera) g_lpCamera->JumpTo(dRespawnX - 160.0, dRespawnY - 150.0);
    }
  }
  if (fImmortal && nImmortalTime != 0) {
    --nImmortalTime;
    return;
  }
  fImmortal = 0;
  nImmortalTime = kImmunityRest;
  // A hit still pending when immunity ends, as when hearts are below zero, sends the hero to the
  // level's start instead of the respawn point.
  if (fHit) {
    fFacingLeft = 0;
    dX = dStartX;
    dY = dStartY;
    fHit = 0;
    if (g_lpCamera) g_lpCamera->JumpTo(dStartX, dStartY - 150.0);
  }
}

void CKezo::ImmortalBlink() {
  if (fImmortal) {
    DrawSparkle();
  } else {
    dSparkleDX = 0.0;
    dSparkleDY = 0.0;
  }
}
