/*
 * Adds watching and charging to the walking ground creature by overriding its hooks. ChooseSprite
 * is more than a choice of picture: it also ends the watch and the charge by counting frames, and
 * decides what follows. WalkStep turns the state into speed and sound, while AfterFrame counts the
 * walking ticks that WatchTest waits for. The spikes follow the body sprite, and AfterWrite puts
 * them into the actor map.
 */
#include "creatures/hedge_hog.h"

#include "base/globals.h"
#include "hero/kezo.h"
#include "objects/nut.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kSinkDrag = 0.9523809523809523;  // 1 / 1.05
constexpr double kChargeReach = 140.0;             // the hero closer ahead than this is charged
constexpr double kLevelBand = 100.0;
constexpr int kWalkTime = 50;

}  // namespace

CHedgeHog::CHedgeHog(Level* level) : CGroundCreature(level, 1) {
  m_lpszLegsSourceMessage = "HEDGEHOG:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ";
  m_lpszMouthSourceMessage = "HEDGEHOG:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ";
  m_nSprites = kSlots;
  m_rules = WatcherRules();
  m_rules.footHeight = 3.0;
  lpSpikeOwner = new CNut(level);
}

// The nut belongs to this hedgehog alone; the spike sprites do not and are left to their owner.
CHedgeHog::~CHedgeHog() { delete lpSpikeOwner; }

void CHedgeHog::Init() {
  // Speeds in pixels a tick up to a tile; the walking speed (up to 7.5) times the charge's
  // factor stays within a tile too; Break is the part of the speed a stunned tick keeps.
  ReadTuning("HedgeHog.Ruch", "HedgeHog.Shadow", 50,
             {{"JumpPower", &dJumpPower, 8.0, 0.0, 16.0},
              {"Gravity", &dGravity, 0.5, 0.0, 16.0},
              {"Inertion", &dInertion, 4.0, 0.25, 50.0},
              {"Weight", &dMyWeight, 1.0, 0.0, 48.0},
              {"Break", &dBreak, 0.9, 0.0, 1.0},
              {"StunJumpPower", &dStunJumpPower, 4.0, 0.0, 16.0},
              {"KillJumpPower", &dKillJumpPower, 6.0, 0.0, 16.0},
              {"AttackAcceleration", &dAttackAcceleration, 1.5, 0.0, 2.0},
              {"Podrzut", &dFlip, 5.0, 0.0, 16.0}});
}

void CHedgeHog::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                     Sprite* const* sprites, Sprite* const* spikes, CSoundLabels* sounds) {
  // Keeps the pointer, not a copy, so the array has to outlive the hedgehog.
  m_lpSpikes = spikes;
  Place(recordNumber, px, py, aux, resist, displayPriority, sprites, sounds);
}

void CHedgeHog::OnPlaced() {
  fWatching = fAttacking = 0;
  nWalkCounter = 0;
  nWalkTime = kWalkTime;
  lpSpikeSprite = nullptr;
}

// Sinks 0.3 a tick on top of vy, while the sideways speed fades: 2.1 becomes 2.
void CHedgeHog::Sink() {
  y += 0.3;
  vx *= kSinkDrag;
  x += vx;
  y -= vy;
}

void CHedgeHog::OnRecover() {
  fWatching = 1;
  nFrame = 0;
  nWalkCounter = 0;
}

void CHedgeHog::WatchTest() {
  const int frames = Phases(lpSprite);
  // Waits for the last frame so that the walk cycle is not cut short: with 8 phases, frame 60
  // waits and frame 63 passes. During a charge the counter stays at 0, so this cannot break it
  // off.
  if (nWalkCounter > nWalkTime && nFrame % frames == frames - 1) {
    fWatching = 1;
    nFrame = 0;
  }
}

void CHedgeHog::WalkStep() {
  const int frames = Phases(lpSprite);
  if (fWatching) {
    if (nFrame % frames == 2) PlayLegs("HedgeHogSndNiuch");
    vx = 0.0;
  } else {
    if (fAttacking) {
      if (nFrame % frames == 2) PlayMouth("HedgeHogSndAtak");
    } else if (nFrame % frames == 2) {
      PlayLegs("HedgeHogSndTup");
    }
    WatchTest();
    CGroundCreature::WalkStep();
  }
  // Scales what the base step leaves in vx: with a factor of 1.5, 2 becomes 3.
  if (fAttacking) vx *= dAttackAcceleration;
}

// The order of the tests is the order of precedence: dead, stunned, drowning, watching, walking,
// charging. Drowning changes nothing, so the last sprites stay.
void CHedgeHog::ChooseSprite() {
  const int left = fFaceLeft;
  if (fDead) {
    lpSprite = m_apSprites[DieSlot(left)];
    // Holds the last dying frame instead of starting the cycle again.
    if (lpSprite && nFrame >= lpSprite->phases) nFrame = lpSprite->phases - 1;
    lpSpikeSprite = nullptr;
  } else if (fStunned) {
    lpSprite = m_apSprites[StunSlot(left)];
    lpSpikeSprite = nullptr;
  } else if (fDrowning) {
  } else if (fWatching) {
    lpSprite = m_apSprites[left ? 2 : 3];
    lpSpikeSprite = Spike(left ? kSpikesWatchLeft : kSpikesWatchRight);
    // The watch lasts two cycles: with 6 phases it ends at frame 13.
    if (nFrame > 2 * Phases(lpSprite)) {
      fWatching = 0;
      nWalkCounter = 0;
      nFrame = 0;
      // Facing left, a hero at d -90 and less than 100 away in height is charged, one at d 200
      // makes it turn, and one at d 50 is ignored and the walk goes on. Without a hero neither
      // happens.
      const double d = g_lpKezo ? g_lpKezo->dX - x : 0.0;
      const bool level = g_lpKezo && g_lpKezo->dY - kLevelBand < y && y < g_lpKezo->dY + kLevelBand;
      if (left) {
        if (-kChargeReach < d && d < 0.0 && level)
          fAttacking = 1;
        else if (d > kChargeReach)
          fFaceLeft = 0;
      } else {
        if (0.0 < d && d < kChargeReach && level)
          fAttacking = 1;
        else if (d < -kChargeReach)
          fFaceLeft = 1;
      }
    }
  } else if (!fAttacking) {
    lpSprite = m_apSprites[WalkSlot(left)];
    lpSpikeSprite = Spike(left ? kSpikesWalkLeft : kSpikesWalkRight);
  } else {
    lpSprite = m_apSprites[left ? 4 : 5];
    lpSpikeSprite = Spike(left ? kSpikesAttackLeft : kSpikesAttackRight);
    // A charge runs four cycles and then goes back to watching, which resets the walk counter when
    // it ends.
    if (nFrame > 4 * Phases(lpSprite)) {
      fAttacking = 0;
      fWatching = 1;
      nFrame = 0;
    }
  }
}

void CHedgeHog::AfterWrite(Cmanager* actors) {
  if (fStunned || !lpSpikeSprite || !lpSpikeOwner) return;
  const int frame = Frame();
  // The spike sprite may have fewer phases than the body; frames past its end write no spikes.
  if (frame < lpSpikeSprite->phases)
    actors->write(static_cast<int>(x), static_cast<int>(y), *lpSpikeSprite, frame, 0, lpSpikeOwner, 0);
}

void CHedgeHog::AfterFrame() {
  if (!fWatching && !fAttacking) ++nWalkCounter;
}
