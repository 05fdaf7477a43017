// The hero's tick: its place in the run list, the order of its steps, and the small steps
// that belong to the tick itself (glide, lever animation, flying rope, key-history expiry).
#include "base/camera.h"
#include "base/display_requests.h"
#include "base/game_random.h"
#include "base/globals.h"
#include "base/hero_place.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "mechanisms/flying_rope.h"
#include "sound/sound_ruler.h"
#include "vidrane/sprite.h"

// Runs the hero for one tick. Run settles special states first (leaving the level, hunger,
// relocation, death), then water and collisions, then the movement steps, and then chooses and
// draws the sprite. The timed phases follow the drawing, and EndOfTick closes the tick. The steps
// share dX, dY, vx, vy and nCounter, so their order matters. Keys and ground contact last one
// tick: EndOfTick clears most of them, and they must be set again before the next call.
void CKezo::EnterRunList() {
  WpiszSieDoRun(kRunPriority, static_cast<int>(dX), static_cast<int>(dY), lpBodySprite, nCounter % BodyFrames(), this,
                1);
}

namespace {

void DisplayBody(CKezo& hero) {
  // The modulo lets nCounter run past the sprite's length; a missing sprite draws nothing.
  if (!hero.lpBodySprite) return;
  CTheGame::WpiszSieDoDisplay(CKezo::kBodyPriority, static_cast<int>(hero.dX), static_cast<int>(hero.dY + 2.0),
                              hero.lpBodySprite, hero.nCounter % hero.BodyFrames(), 0);
}

}  // namespace

// While the hero is in a cannon the movement, collisions and drawing are skipped, but EndOfTick
// still runs. Leaving the level and the death sequence skip EndOfTick, so they copy dX and dY to x
// and y themselves.
int CKezo::Run(Cmanager* wskShelf, Cmanager* wskMonster) {
  for (int source : {nSourceMove, nSourceSteps, nSourceAttack, nSourceEffects, nSourceItem})
    KezoSoundRuler::SetSourcePosition(source, static_cast<int>(x), static_cast<int>(y));
  // One number serves the whole tick; AttackStep picks its punch variant from it.
  nRandom = GameRandom();
  if (fRandomOrder) GameRandom();
  if (fJumpStruck) fClimbing = fCanClimb = 0;

  if (fLeavingLevel) {
    // Walking out through an exit: only the speed moves the hero.
    dX += vx;
    dY -= vy;
    x = dX;
    y = dY;
    CarryStep(wskShelf);
    ChooseSprite();
    qelCHECK_TEXT(nCounter >= 0, "nCounter >= 0", "KEZO - nCounter < 0 przed wpisaniem do kolejki display",
                  qelMsgAssertionFailed);
    DisplayBody(*this);
  } else {
    if (!fImmortal && dFood <= 0.0) {
      // Running out of food counts as a hit. The refill keeps it from striking again on the next
      // tick.
      fMonsterContact = fLoseHeart = fHit = 1;
      dFood = dFoodMax;
    }
    if (fRelocate) {
      dX += dRelocateDX;
      dY += dRelocateDY;
      dRelocateDX = dRelocateDY = 0.0;
      qelCHECK_TEXT(g_lpCamera != nullptr, "m_lpWatcher", "KEZO - NULOWY WSKAZNIK DO WATCHERA", qelMsgAssertionFailed);
      if (g_lpCamera) g_lpCamera->JumpTo(dX - 160.0, dY - 150.0);
      // Old speed must not carry the hero away from the new place.
      vx = vy = dJumpVelocity = 0.0;
      fRelocate = 0;
    } else if (fStoreRespawn) {
      // If both requests are set, relocation goes first and this waits a tick, so the stored point
      // is the new place.
      dRespawnX = dX;
      dRespawnY = dY;
      fStoreRespawn = 0;
    }

    if (!fActive) {
      // The death sequence: only the damage step and the display run.
      qelCHECK_TEXT(wskShelf != nullptr, "wskShelf",
                    "KEZO - zerowy wskaznik do managera kolizji polek przed reakcja na kolizje z potworami",
                    qelMsgAssertionFailed);
      CollisionWMonsters(wskShelf);
      ChooseSprite();
      x = dX;
      y = dY;
      DisplayBody(*this);
    } else {
      if (!fInCannon) {
        // Nobody crouches in the air; dropping the key also keeps the later steps from reacting to
        // it.
        if (fInAir) fCrouch = fKeyDown = 0;
        CheckWater();
        qelCHECK_TEXT(wskShelf != nullptr, "wskShelf",
                      "KEZO - NULOWY WSKAZNIK DO MANAGERA KOLIZJI POLEK przed sprawdzeniem kolizji",
                      qelMsgAssertionFailed);
        qelCHECK_TEXT(wskMonster != nullptr, "wskMonster",
                      "KEZO - NULOWY WSKAZNIK DO MANAGERA KOLIZJI POTWOROW przed sprawdzeniem kolizji",
                      qelMsgAssertionFailed);
        if (!fHit && !g_fTransitionRequest && !g_fTransitionDone && wskShelf && wskMonster)
          Collisions(wskShelf, wskMonster);
        CollisionWMonsters(wskShelf);
        // Both pointers are still set but he no longer hangs or climbs, so he has let go: the rope
        // is released and the delay before the next grab starts.
        if (o_lpRope && o_lpFlyingRope && !fOnRope && !fClimbing) {
          nRopeGrabDelay = kRopeGrabDelay;
          if (CFlyingRope* rope = dynamic_cast<CFlyingRope*>(o_lpRope)) rope->Release();
          o_lpFlyingRope = o_lpRope = nullptr;
        }
        if (fJumpStruck && fAttack && o_lpStandOn && (o_lpStandOn->GetFlags() & kKindRope)) fAttack = fJumpStruck = 0;

        FlipStep();
        RopeStep();
        LeverStep();
        // Brake decides whether the walk owns the speed before CheckRun changes it. The take-offs
        // come before JumpSteer, so a new jump already flies in this tick.
        Brake();
        CheckRun();
        LeaveEdge();
        Jump(0);
        DoubleJump();
        if ((fGlideKey || fGliding) && fGlide) GlideStep();
        JumpSteer();
        ClimbStep();
        SwampStep();
        Swim();
        // Taken only now, after the collisions, RopeStep and SwampStep have had their say on
        // fGroundFound. CrouchStep, AttackStep and Fall below rely on it.
        fOnGround = fGroundFound ? 1 : 0;
        HitRecovery();
        qelCHECK_TEXT(wskShelf != nullptr, "wskShelf",
                      "KEZO - NULOWY Wskaznik do managera kolizji polek przed funkcja noszenia obiektow",
                      qelMsgAssertionFailed);
        CarryStep(wskShelf);
        CrouchStep(wskShelf);
        ImmortalBlink();

        ChooseSprite();
        qelCHECK_TEXT(nCounter >= 0, "nCounter >= 0", "KEZO - nCounter < 0 przed wpisaniem do kolejki display",
                      qelMsgAssertionFailed);
        DisplayBody(*this);
        if (fSword && lpSwordSprite)
          WpiszSieDoDisplay(kSwordPriority, static_cast<int>(dX), static_cast<int>(dY), lpSwordSprite,
                            nCounter % (SpriteFrames(lpSwordSprite)), 0);
        AttackStep();
        // GlideStep controls the height during a glide, and Fall would start a flight over it.
        if (!fGliding) Fall();
        TurnStep();
      }
      EndOfTick();
    }
  }
  if (fHit) o_lpStandOn = nullptr;
  // The exit walk has to be given its speed again before each tick.
  if (fLeavingLevel) vx = vy = 0.0;
  return 0;
}

void CKezo::EndOfTick() {
  // Must come before the next line clears fKeyFire: while fire is held, the jump key flag survives
  // the tick.
  if (!fKeyFire) fClimbUp = fKeyJump = 0;
  fKeyDown = fGroundFound = fKeyLeft = fKeyRight = fKeyFire = fJumpStruck = fClimbUp = fKeyUp = 0;
  if (nClimbCooldown > 0) --nClimbCooldown;
  if (nRopeLeaveDelay > 0) --nRopeLeaveDelay;
  x = dX;
  y = dY;
  dRideDX = dRideDY = 0.0;

  if (++nHistoryAge > kHistoryAgeWrap) nHistoryAge = 0;
  // An empty history stays at age 0, so the age counts from the first stored key.
  if (IsKeyHistoryEmpty()) nHistoryAge = 0;
  ExpireKeyHistory();

  // These states advance or set nCounter in their own steps; counting here as well would double
  // their pace. Water is the exception and is counted regardless.
  const bool countsItself =
      fClimbing || fInAir || fTurnLeft || fTurnRight || fHurt || fDying || fHardLanding || fTurning || fLever;
  if (fInWater || !countsItself) ++nCounter;
  if (fGliding) ++nCounter;
  // Both flags last at most to the end of the sprite's cycle; CheckRun sets fRun again while he
  // moves.
  if (nCounter % BodyFrames() == 0) fRun = fFireHeld = 0;
  fKeyUpStruck = 0;
  if (!fImmortal) dFood -= dFoodFactor;
}

// Starts a glide once the rise has slowed below 2 and ends it on the last spin frame or on the
// ground. While fGliding is set, Fly and Fall are skipped, so this step alone changes the height.
void CKezo::GlideStep() {
  if (!fHit && fGlideKey && vy < 2.0 && !fOnGround) {
    fGliding = 1;
    fGlideKey = 0;
    fHardLanding = 0;
  }
  if (nCounter == Frames(kSprSpinLeft) - 1) fGliding = 0;
  if (fHit || !fGliding || fOnGround) return;
  if (!KezoSoundRuler::IsSourcePlaying(nSourceEffects)) PlayLabel("SndGlide", nSourceEffects);
  // When the glide ends, Fly starts from speed 0 instead of the speed from before it.
  dJumpVelocity = 0.0;
  vy = dGlideVect;
  dY += dGlideVect;
}

// nCounter doubles as the lever's position: frame 0 settles state 0 and the last frame state 1.
// The ends are tested before the counter moves, so an end reached now takes effect on the next
// tick.
void CKezo::LeverStep() {
  if (fLeverRunFore || fLeverRunBack) {
    if (nCounter == 0) {
      nLeverState = 0;
      fLeverFromOff = 1;
      fLeverRunBack = 0;
      fLever = 0;
    } else if (nCounter == Frames(kSprWajchaLeft) - 1) {
      nLeverState = 1;
      fLeverFromOff = 0;
      fLeverRunFore = 0;
      fLever = 0;
      nCounter = 0;
    }
  }
  if (fLever) {
    if (nLeverState == 1)
      fLeverRunBack = 1;
    else
      fLeverRunFore = 1;
    nCounter += fLeverForward ? 1 : -1;
  }
}

void CKezo::RopeStep() {
  if (fRopeGrab) {
    o_lpRope = o_lpFlyingRope ? o_lpFlyingRope->GetOwner() : nullptr;
    if (CFlyingRope* rope = dynamic_cast<CFlyingRope*>(o_lpRope)) {
      nRopeSegment = rope->Grab(o_lpFlyingRope);
      fOnGround = 0;
    }
  }
  fRopeGrab = 0;
  // A null pointer or another kind of object gives null here, and the rope-driven parts are
  // skipped.
  CFlyingRope* rope = dynamic_cast<CFlyingRope*>(o_lpRope);
  if (fOnRope) {
    if (rope) {
      // The rope dictates place and frame, overriding whatever the hero's own speed did.
      dX = rope->GetSegmentX(nRopeSegment);
      dY = rope->GetSegmentY(nRopeSegment) + dHangOffset;
      nCounter = rope->GetSegmentPhase(nRopeSegment);
    }
    // Clearing fGroundFound also makes Run set fOnGround to 0 later in the tick.
    fGroundFound = fOnGround = fTurnLeft = fTurnRight = fTurning = 0;
  }
  if (nRopeGrabDelay > 0) --nRopeGrabDelay;
  if (fClimbing) fOnRope = 0;
  if (rope) {
    if (fKeyLeft)
      rope->PushLeft();
    else if (fKeyRight)
      rope->PushRight();
    if ((fKeyLeft || fKeyRight) && fClimbing) {
      o_lpFlyingRope = nullptr;
      fClimbing = 0;
    }
  }
}

int CKezo::IsKeyHistoryEmpty() const {
  for (int code : nKeyHistory)
    if (code != 0) return 0;
  return 1;
}

void CKezo::ExpireKeyHistory() {
  // Age 0 matches as well, which only clears a history that is already empty. A full list is
  // cleared at once, whatever its age.
  if (nHistoryAge % kHistoryAgeLimit == 0 || nKeyHistoryCount >= kListMax) {
    for (int& code : nKeyHistory) code = 0;
    nKeyHistoryCount = 0;
  }
}

CameraHero CKezo::CameraFacts() const {
  CameraHero facts;
  facts.vx = vx;
  facts.vy = vy;
  facts.free = fActive && !fHit && !fLeavingLevel;
  facts.looksDown = fGliding || fCrouch;
  return facts;
}

bool HeroPlace(double* x, double* y) {
  *x = g_lpKezo ? g_lpKezo->dX : 0.0;
  *y = g_lpKezo ? g_lpKezo->dY : 0.0;
  // False means there is no hero and the 0, 0 written above is not a position. Both pointers are
  // written in either case, so they must be valid.
  return g_lpKezo != nullptr;
}
