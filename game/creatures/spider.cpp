/*
 * Drives both kinds of spider with one class, the differences coming from a Names record. A spider
 * walks, watches for two cycles, then either charges for four cycles and watches again or walks
 * on. Run moves it and starts the watch after a walk; SpiderDisplay ends watches and charges by
 * comparing nFrame with the sprite's length, so drawing is part of the state machine and must run
 * each tick. A spider held in a container does nothing until fHidden is cleared.
 */
#include "creatures/spider.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "base/globals.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

const CSpider::Names CSpider::kSpiderNames{"Spider", "Spider.Ruch", "Spider.Shadow", 5719000, 14,
                                           "Spider:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ",
                                           "Spider:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! "};
const CSpider::Names CSpiderTwo::kSpiderTwoNames{"SpiderTwo", "SpiderTwo.Ruch", "SpiderTwo.Shadow", 5723000, 0,
                                                 "SpiderTwo:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ",
                                                 "SpiderTwo:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! "};

CSpider::CSpider(Level* level, const Names& names) : CGroundCreature(level), m_names(names) {
  // The model takes the mouth source first; a spider's legs come first.
  std::swap(nLegsSource, nMouthSource);
  // Its walk: feet at its position, the point probe there too, the side probes 15 pixels
  // out, and no turn at a ledge in the tick it is killed.
  m_rules = WatcherRules();
  // These override single fields of the watcher's rules, so they must come after the assignment of
  // the whole set.
  m_rules.footHeight = 0.0;
  m_rules.pointRow = 0.0;
  m_rules.headOffset = 15.0;
  m_rules.ledgeTurnWhenDead = 0;
  m_lpszLegsSourceMessage = names.legsMessage;
  m_lpszMouthSourceMessage = names.mouthMessage;
  // The labels are built from the prefix, so "SpiderTwo" plays "SpiderTwoSndTup" where "Spider"
  // plays "SpiderSndTup"; the loaded sounds must use the same names.
  std::snprintf(m_strGround, sizeof m_strGround, "%sSndGround", names.prefix);
  std::snprintf(m_strKilled, sizeof m_strKilled, "%sSndKilled", names.prefix);
  std::snprintf(m_strTup, sizeof m_strTup, "%sSndTup", names.prefix);
  std::snprintf(m_strNiuch, sizeof m_strNiuch, "%sSndNiuch", names.prefix);
  std::snprintf(m_strAtak, sizeof m_strAtak, "%sSndAtak", names.prefix);
}

void CSpider::Init() {
  // The second kind is heavier and casts a larger shadow.
  const bool two = std::string_view(m_names.prefix) == "SpiderTwo";
  // Speeds in pixels a tick up to a tile; the walking speed (up to 7.5) times the charge's
  // factor stays within a tile too; Break is the part of the speed a stunned tick keeps.
  ReadTuning(m_names.motion, m_names.shadow, two ? 70 : 60,
             {{"JumpPower", &dJumpPower, 8.0, 0.0, 16.0},
              {"Gravity", &dGravity, 0.5, 0.0, 16.0},
              {"Inertion", &dInertion, 4.0, 0.25, 50.0},
              {"Weight", &dMyWeight, two ? 1.5 : 1.0, 0.0, 48.0},
              {"Break", &dBreak, 0.9, 0.0, 1.0},
              {"StunJumpPower", &dStunJumpPower, 4.0, 0.0, 16.0},
              {"KillJumpPower", &dKillJumpPower, 6.0, 0.0, 16.0},
              {"AttackAcceleration", &dAttackAcceleration, 2.0, 0.0, 2.0},
              {"Podrzut", &dFlip, 5.0, 0.0, 16.0}});
}

void CSpider::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                   Sprite* const* sprites, CSoundLabels* sounds) {
  fWatching = fAttacking = nWalkCounter = 0;
  nWalkTime = kWalkTime;
  // Held: the record being built lies inside a container.
  fHidden = Buildable::bo && Buildable::bo_num == recordNumber && (Buildable::bo->status & kHeldBit) ? 1 : 0;
  Place(recordNumber, px, py, aux, resist, displayPriority, sprites, sounds);
}

void CSpider::PlayOnThirdFrame(const char* label, int source) {
  // Frame index 2 comes once per cycle, so the sound does too; a sprite with fewer than three
  // frames stays silent.
  if (nFrame % SpriteFrames(lpSprite) != 2 || !m_lpSounds) return;
  m_lpSounds->Play(label, Pixel(x), Pixel(y), source);
}

int CSpider::Run(Cmanager* platforms, Cmanager* actors) {
  if (fHidden) return 0;  // inside its container: inert until popped out
  ObjectSound::PlaceSource(nLegsSource, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nMouthSource, Pixel(x), Pixel(y));
  // A carried spider skips all movement but is still drawn and animated below.
  if (!fCarriedByKezo) {
    if (dBounce != 0.0 && fStunned) {
      PlayLegs(GroundLabel());
      vy = dBounce;
      dBounce = 0.0;
    }
    if (fDead) {
      FallDead();
    } else if (fDrowning) {
      y += 0.3;
      vx *= kDrag;
      x += vx;
      y -= vy;
    } else {
      TerrainMove(platforms, actors);
      // TerrainMove sets fOnGround when there is ground, as the flag was cleared at the end of the
      // last tick. Falling speed stops growing at dJumpPower.
      if (!fOnGround) {
        vy -= dGravity;
        if (vy < -dJumpPower) vy = -dJumpPower;
      }
      if (fStunned) {
        if (nStunCounter > nStunTime) {
          // Waking leads into a watch, not straight into the walk. The new run priority is
          // reported at the end of this same Run if it differs from the last one.
          fStunned = 0;
          nKindFlags = kKindCreature;
          nRunPriority = 8;
          nDisplayPriority -= 250;
          fWatching = 1;
          nFrame = 0;
          nWalkCounter = 0;
        } else {
          ++nStunCounter;
        }
        // The brake also acts on the waking tick. With a Break of 0.9 a speed of 0.5 falls to 0.45
        // and is cut to zero, so the slide ends.
        vx *= dBreak;
        if (vx > -0.5 && vx < 0.5)
          vx = 0.0;
        else if (vy == 0.0)
          vx *= kSlowDown;
      } else if (fWatching) {
        PlayOnThirdFrame(m_strNiuch, nLegsSource);
        vx = 0.0;
      } else {
        if (fAttacking)
          PlayOnThirdFrame(m_strAtak, nMouthSource);
        else
          PlayOnThirdFrame(m_strTup, nLegsSource);
        const int n = SpriteFrames(lpSprite);
        // The walk gives way to a watch only on the last frame, 7 of 8 for instance, so the cycle
        // is finished first. A charge is not cut off here, because EndWatch zeroes the counter and
        // charging ticks do not add to it.
        if (nWalkCounter > nWalkTime && nFrame % n == n - 1) {
          fWatching = 1;
          nFrame = 0;
        }
        WalkStep();
      }
      // The factor acts just before the move: a vx of 2 with the default 2.0 shifts the spider 4
      // pixels in this tick.
      if (fAttacking) vx *= dAttackAcceleration;
      x += vx;
      y -= vy;
    }
  }
  fOnGround = 0;
  SpiderDisplay();
  // Dead and carried spiders are left out of the actor map, so others do not meet them there.
  if (!fDead && !fCarriedByKezo && actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, Frame(), 0, this, 0);
  ++nFrame;
  if (!fWatching && !fAttacking) ++nWalkCounter;
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

// A charge needs the hero in front, nearer than kSight and about level. A hero behind causes a
// turn only when farther than kSight; one close behind goes unnoticed. With no hero the distance
// is 0, and the spider walks on.
void CSpider::EndWatch() {
  fWatching = 0;
  nWalkCounter = 0;
  nFrame = 0;
  const double heroX = g_lpKezo ? g_lpKezo->dX : x;
  const double heroY = g_lpKezo ? g_lpKezo->dY : y;
  const double d = heroX - x;
  const bool level = heroY - kSightHeight < y && y < heroY + kSightHeight;
  if (fFaceLeft) {
    if (-kSight < d && d < 0.0 && level)
      fAttacking = 1;
    else if (d > kSight)
      fFaceLeft = 0;
  } else {
    if (0.0 < d && d < kSight && level)
      fAttacking = 1;
    else if (d < -kSight)
      fFaceLeft = 1;
  }
}

// A drowning spider keeps the sprite it already had. The other living states are tested in
// sequence, not as alternatives, so that a watch ending here shows the charge or walk sprite in
// the same tick.
void CSpider::SpiderDisplay() {
  const int left = fFaceLeft ? 1 : 0;
  if (fDead) {
    lpSprite = m_apSprites[left ? 6 : 7];
    if (lpSprite && nFrame >= lpSprite->phases) nFrame = lpSprite->phases - 1;
  } else if (fStunned) {
    lpSprite = m_apSprites[left ? 8 : 9];
  } else if (fDrowning) {
  } else {
    if (fWatching) {
      lpSprite = m_apSprites[left ? 2 : 3];
      // With 10 frames the watch ends at nFrame 21 and the charge below at 41.
      if (nFrame > 2 * SpriteFrames(lpSprite)) EndWatch();
    }
    if (!fWatching && fAttacking) {
      // fFaceLeft is read afresh from here on, because EndWatch may have turned the spider since
      // left was taken.
      lpSprite = m_apSprites[fFaceLeft ? 4 : 5];
      if (nFrame > 4 * SpriteFrames(lpSprite)) {
        fAttacking = 0;
        fWatching = 1;
        nFrame = 0;
        lpSprite = m_apSprites[fFaceLeft ? 2 : 3];
      }
    }
    if (!fWatching && !fAttacking) lpSprite = m_apSprites[fFaceLeft ? 0 : 1];
  }
  // The flags are multiplied, so they must be exactly 0 or 1. The result is 1 for a carried spider
  // facing right, or left when mirrored, and moves its display priority by the hero's body
  // priority.
  const int m = fMirror ? fCarriedByKezo * fFaceLeft : fCarriedByKezo * (fFaceLeft == 0 ? 1 : 0);
  qelCHECK_TEXT(m >= 0 && m <= 1, "idDisplayKezo*fCarriedByKezo*fMirror<=idDisplayKezo",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority - CKezo::kBodyPriority * m, Pixel(x), Pixel(y), lpSprite, Frame(), 0);
}

int CSpider::Hit(double hitVx, double strength) {
  const int result = CGroundCreature::Hit(hitVx, strength);
  // The charge is broken off even by a hit too weak to have any other effect.
  fAttacking = 0;
  return result;
}

void CSpider::ReturnToLevel() {
  // A dead or drowning spider is not made active again in the level.
  if (fDead || fDrowning) return;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  // Record numbers run from 1 to size - 1, so 0 is refused as well.
  if (idWLevelu <= 0 || !level || idWLevelu >= level->size) {
    CObjectManager::Fault("idWLevelu>0", "CSpider::ReturnToLevel: record %d is not a record of the level", idWLevelu);
    return;
  }
  Lobject& record = (*level)[idWLevelu];
  // Released from its container, it is built free from now on.
  if (!fHidden) record.status &= static_cast<std::uint16_t>(~kHeldBit);
  record.type |= Lobject::type_active;
  // Called last, so that the level sees both changes to the record.
  level->update(idWLevelu);
}
