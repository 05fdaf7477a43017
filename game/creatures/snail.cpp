/*
 * Moves the snail with two horizontal positions: x glides a little each tick, while dDrawX, where
 * it is drawn and collides, jumps a whole step at the start of a walk cycle. Run picks one branch
 * per tick from the state flags; on its feet the snail goes through SnailTerrainMove first, then
 * StunStep or WalkStep, and the speeds are applied last. Kill, Throw and the terrain code change
 * the flags, and ChooseSprite must follow such a change so that the sprite and frame count match
 * the new state.
 */
#include "creatures/snail.h"

#include <cmath>

#include "base/globals.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/sprite_frames.h"
#include "base/terrain_moves.h"
#include "creatures/creature_display.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kSink = 0.3;
constexpr int kFootMask = 0x2c;
constexpr int kHeadMask = 0x100002c;
constexpr int kWaistMask = 0x100006c;
constexpr int kLedgePause = 5;
constexpr double kStrikeNear = 30.0;
constexpr double kStrikeFar = 100.0;
constexpr double kTurnToHero = 60.0;


}  // namespace

CSnail::CSnail(Level* level) : CGroundCreature(level) {
  m_lpszLegsSourceMessage = "Snail:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ";
  m_lpszMouthSourceMessage = "Snail:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ";
}

void CSnail::Init() {
  qelCIni* ini = g_lpIniStwory;
  // Without the ini object nothing is read, and the tuning fields keep the values they had.
  if (!ini) return;
  // Speeds in pixels a tick up to a tile; Break is the part of the speed a stunned tick keeps.
  ReadTuning("Snail.Ruch", "Snail.Shadow", 50,
             {{"JumpPower", &dJumpPower, 6.0, 0.0, 16.0},
              {"Gravity", &dGravity, 0.5, 0.0, 16.0},
              {"Weight", &dMyWeight, 1.0, 0.0, 48.0},
              {"Break", &dBreak, 0.9, 0.0, 1.0},
              {"KillJumpPower", &dKillJumpPower, 6.0, 0.0, 16.0},
              {"Podrzut", &dFlip, 5.0, 0.0, 16.0}});
}

void CSnail::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                  Sprite* const* sprites, CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = px;
  y = py;
  dDrawX = px;
  dStep = aux;
  dResist = resist;
  // Both are set alike so that the first Run does not report a change of priority.
  nRunPriority = nLastRunPriority = kRunPriority;
  vx = vy = 0.0;
  dBounce = 0.0;
  fOnGround = fThrown = fStunned = fAttacking = fDead = fDrowning = fCarriedByKezo = 0;
  fStunSettled = 0;
  fDropPending = 1;
  fFirstCarry = 1;
  nCarryDir = 0;
  fMirror = 0;
  nKindFlags = kKindCreature;
  nFrame = 0;
  lpBelow = nullptr;
  nDisplayPriority = displayPriority;
  for (int i = 0; i < kSprites; ++i) m_apSprites[i] = sprites[i];
  m_lpSounds = sounds;
  // The order matters from here: the side and the sprites must be set before the creep speed is
  // worked out, and CreepVelocity needs both. A step of 24 over 12 frames gives 2 pixels a tick,
  // so x covers one step in the time of one walk cycle.
  fFaceLeft = HeroFacesLeftOf(x);
  lpSprite = m_apSprites[kGo + (fFaceLeft ? 0 : 1)];
  dCreepSpeed = dStep / SpriteFrames(m_apSprites[kGo]);
  vx = CreepVelocity();
  if (lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, 0, this, 0);
}

// States are tested from the strongest down, so a dead snail shows its death even if another flag
// is set. Each state owns two slots: attacking to the right gives 6 + 1 = 7.
void CSnail::ChooseSprite(int resetFrame) {
  if (resetFrame) nFrame = 0;
  int slot = kGo;
  if (fDead)
    slot = kDie;
  else if (fDrowning)
    slot = kDrown;
  else if (fAttacking)
    slot = kAttack;
  else if (fStunned)
    slot = kStun;
  lpSprite = m_apSprites[slot + (fFaceLeft ? 0 : 1)];
}

int CSnail::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nLegsSource, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nMouthSource, Pixel(x), Pixel(y));
  ++nFrame;
  if (!fCarriedByKezo) {
    if (fDead) {
      // The flag makes the drop happen on the first dead tick alone, however long the body goes on
      // falling.
      if (fDropPending) {
        if (g_lpPowerUpManager) g_lpPowerUpManager->Shoot(kDropTable, idWLevelu, x, y - 20.0, vx * 0.5, vy, this);
        fDropPending = 0;
      }
      vx *= kDrag;
      vy -= dGravity;
      if (lpSprite && nFrame >= lpSprite->phases) nFrame = lpSprite->phases - 1;
    } else if (fDrowning) {
      y += kSink;
      vx *= kDrag;
    } else if (fAttacking) {
      StrikeStep();
    } else {
      // A bounce found by the terrain move on an earlier tick is turned into upward speed here,
      // before the new probe.
      if (dBounce != 0.0) {
        PlayLegs("SnailSndGround");
        vy = dBounce;
        dBounce = 0.0;
      }
      SnailTerrainMove(platforms, actors);
      if (fStunned) StunStep();
      if (fOnGround) {
        // Gravity is withheld from a snail that the terrain move has just set drowning; that move
        // also clears fOnGround, so without the test it would start to fall.
        if (!fStunned) WalkStep();
      } else if (!fDrowning) {
        vy -= dGravity;
        // The fall speed is capped at dJumpPower.
        if (vy < -dJumpPower) vy = -dJumpPower;
      }
    }
    // StunStep has already run, so a snail that woke this tick skips the brake and keeps its full
    // creep speed. While stunned, x and dDrawX move by the same amount; speeds under half a pixel
    // are cut to zero to end the slide.
    if (fStunned) {
      vx *= dBreak;
      if (vx > -0.5 && vx < 0.5)
        vx = 0.0;
      else if (vy == 0.0)
        vx *= kSlowDown;
      dDrawX += vx;
    }
    x += vx;
    // Ground contact holds for one tick; SnailTerrainMove has to find it again on the next.
    fOnGround = 0;
    y -= vy;
  }
  DisplayCreatureAt(*this, dDrawX);
  if (!fDead && actors && lpSprite) actors->write(Pixel(dDrawX), Pixel(y), *lpSprite, Frame(), 0, this, 0);
  // A changed run priority is returned once, and the parked result waits for a later tick.
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  return IsOffScreen(lpSprite, dDrawX, y, 270.0, 150.0) ? kRunParked : 0;
}

void CSnail::WalkStep() {
  const int phase = Phase();
  if (phase == 0) {
    dDrawX += fFaceLeft ? -dStep : dStep;
    // Bringing x back to the drawn position stops small differences between the glide and the step
    // from adding up.
    x = dDrawX;
    const double heroX = g_lpKezo ? g_lpKezo->dX : x;
    const double heroY = g_lpKezo ? g_lpKezo->dY : y;
    const double d = std::fabs(heroX - x);
    // With no hero the distance is 0, which lies outside the range, so no strike starts.
    if (d > kStrikeNear && d < kStrikeFar) {
      if (nAttackPause != 0) {
        // One chance is used up per walk cycle, and leaving the range clears the rest: after a
        // ledge sets 5, the sixth cycle start in range can strike.
        --nAttackPause;
      } else if (heroY - kStrikeFar < y && y < heroY + kStrikeFar) {
        vx = 0.0;
        fAttacking = 1;
        // Between 30 and 60 pixels the snail strikes toward the side it already faces; it turns
        // only for a hero farther off.
        if (x + kTurnToHero < heroX)
          fFaceLeft = 0;
        else if (heroX + kTurnToHero < x)
          fFaceLeft = 1;
        ChooseSprite(1);
      }
    } else {
      nAttackPause = 0;
    }
  } else if (phase == 1) {
    PlayLegs("SnailSndTup");
  }
}

void CSnail::StrikeStep() {
  const int phase = Phase();
  // The strike starts with nFrame 0 and Run counts before calling, so the first call sees phase 1.
  // Phase 0 therefore means that a full cycle has passed.
  if (phase == 1) PlayMouth("SnailSndAtak");
  if (phase != 0) return;
  fAttacking = 0;
  vx = CreepVelocity();
  ChooseSprite(1);
}

void CSnail::StunStep() {
  ++nStunCounter;
  if (Phase() == 1) PlayLegs("SnailSndStun");
  const int frames = SpriteFrames(lpSprite);
  // With 8 frames the stun settles at nFrame 16. Waking is tested at multiples of 80, so the snail
  // can lie well beyond nStunTime.
  if (!fStunSettled && nFrame % (2 * frames) == 0) {
    fStunSettled = 1;
    return;
  }
  if (nStunCounter > nStunTime && nFrame % (10 * frames) == 0) {
    fStunned = 0;
    nKindFlags = kKindCreature;
    vx = CreepVelocity();
    ChooseSprite(1);
  }
}

// It returns 1 in every case. The first blow stuns, a blow before the stun has settled changes
// little and does not restart the animation, and a blow after that kills.
int CSnail::Kill(double knockBackVx) {
  if (fDead) return 1;  // nothing more to lose
  if (fStunned && fStunSettled) {
    PlayMouth(KilledLabel());
    vx = knockBackVx;
    vy = dKillJumpPower;
    fDead = 1;
    fAttacking = 0;
    fStunned = 0;
    ChooseSprite(1);
    return 1;
  }
  nKindFlags = kKindAttacked;
  fStunSettled = 0;
  fAttacking = 0;
  if (fStunned) return 1;
  vx = 0.0;
  fStunned = 1;
  ChooseSprite(1);
  return 1;
}

int CSnail::Hit(double hitVx, double strength) { return strength > dResist ? Kill(hitVx) : 0; }

double CSnail::Carry(int dir, double px, double py) {
  const int facedLeft = fFaceLeft;
  const double weight = CGroundCreature::Carry(dir, px, py);
  dDrawX = px;
  // The base call may have turned the snail; the frame is kept so the animation does not jump.
  if (fFaceLeft != facedLeft) ChooseSprite(0);
  return weight;
}

void CSnail::Throw(Cmanager* cm, int dir, double a, double b) {
  CGroundCreature::Throw(cm, dir, a, b);
  // A thrown snail must settle again before another Kill can be fatal.
  fStunSettled = 0;
}

void CSnail::SnailTerrainMove(Cmanager* platforms, Cmanager* actors) {
  if (lpBelow) {
    if (!fThrown) fOnGround = 1;
    MoveBy(lpBelow->GetVX(), lpBelow->GetVY());
  }
  // A resting snail has vy 0, so it is probed with -6, which is downward; otherwise the ground
  // under it might not be met.
  const FeetProbe feet = ProbeFeet(platforms, x, y - 3.0, 3.0, vx, vy == 0.0 ? -6.0 : vy, kFootMask, y - 4.0, kFootMask);
  CTheGame* const footLeft = feet.left;
  CTheGame* const footRight = feet.right;
  double dx = feet.dx;
  double L = FollowSlope(feet, vx, vy, &y);
  lpBelow = nullptr;

  if (footLeft || footRight) {
    fOnGround = 1;
    if (vy < 0.0) {
      if (fStunned) {
        // The rebound is 0.4 of the landing speed. With gravity 0.5 the limit is 0.55: landing at
        // -5 gives a bounce of 2, while -1 gives 0.4 and is dropped. A dropped bounce plays its
        // sound here, a kept one in Run.
        dBounce = vy * -0.4;
        if (dBounce > -1.1 * dGravity && dBounce < 1.1 * dGravity) {
          PlayLegs("SnailSndGround");
          dBounce = 0.0;
        }
      }
      vy = L;
    }
    if (feet.point && vy <= 0.0) LiftOutOfGround(platforms, x, &y);
  }

  // Walls, ledges and water are looked at when a cycle starts, just before WalkStep takes the next
  // step, so a turn takes effect on that step.
  if (Phase() == 0) {
    if (footLeft) lpBelow = footLeft;
    if (footRight) lpBelow = footRight;
    double hy = y - 15.0;
    double px = x - 15.0;
    CTheGame* headLeft = ProbeMove(&px, &hy, &dx, &L, platforms, kHeadMask, 1.0);
    px = x + 10.0;
    CTheGame* headRight = ProbeMove(&px, &hy, &dx, &L, platforms, kHeadMask, 1.0);
    hy = y - 10.0;
    px = x - 10.0;
    CTheGame* wallLeft = ProbeMove(&px, &hy, &dx, &L, platforms, kWaistMask, 1.0);
    px = x + 10.0;
    CTheGame* wallRight = ProbeMove(&px, &hy, &dx, &L, platforms, kWaistMask, 1.0);

    if (fStunned && vx != 0.0 && actors && lpSprite) {
      bool killed = false;
      for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *lpSprite, Frame(), 0); owner && *owner; ++owner) {
        auto* other = static_cast<CTheGame*>(*owner);
        if (other == this) continue;
        // Kill stands to the left of the &&, so each touched actor is struck, but the snail dies
        // and rebounds only once.
        if (other->Kill(-vx) && !killed) {
          killed = true;
          fStunned = 0;
          fDead = 1;
          vx *= kRebound;
          ChooseSprite(1);
        }
      }
    }

    const int belowKind = lpBelow ? lpBelow->GetFlags() : 0;
    if (lpBelow && (belowKind & kKindAnimatedShelf)) {
      fDrowning = 1;
      fOnGround = 0;
      y += kSink;
      vx = dStep * (fFaceLeft ? -0.3333333333333333 : 0.3333333333333333);
      ChooseSprite(1);
    } else if (wallRight || headRight) {
      x += dx;
      fFaceLeft = 1;
      vx = -vx;
      ChooseSprite(1);
    } else if (wallLeft || headLeft) {
      x += dx;
      fFaceLeft = 0;
      vx = -vx;
      ChooseSprite(1);
    } else if ((fFaceLeft && !footLeft && footRight) || (!fFaceLeft && !footRight && footLeft)) {
      vx = -vx;
      // Set only at ledges, this delays the strike; the turn keeps the current frame, unlike the
      // turn at a wall.
      nAttackPause = kLedgePause;
      fFaceLeft = !fFaceLeft;
      ChooseSprite(0);
    }
  }

  const int belowKind = lpBelow ? lpBelow->GetFlags() : 0;
  RestOn(lpBelow, belowKind, &x, &y);
}
