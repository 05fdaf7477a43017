/*
 * Runs one object in a state chosen by Init: open, healthy, sick or cure. Open and healthy ones
 * write themselves into the platform map as passages, while a loose cure moves by its own speed
 * and writes itself into the actor map. Carry and Throw switch a cure between being held and
 * moving freely. A carried cure near its partner calls Light on it, and the partner's own Run then
 * counts down to healthy. ReturnToLevel keeps a healthy state in the record, but skips the record
 * of a used-up cure.
 */
#include "objects/teleport.h"

#include <cmath>

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {


int FrameOf(const Sprite* sprite, int counter) {
  const int frames = SpriteFrames(sprite);
  // The second modulo brings a negative counter into range: with 4 frames, -1 becomes (-1 + 4) % 4
  // = 3.
  return ((counter % frames) + frames) % frames;
}

}  // namespace

CTeleport::CTeleport(Level* level) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  m_nSource = ObjectSound::TakeSource();
}

CTeleport::~CTeleport() {
  m_lpPartner = nullptr;
  m_lpBelow = nullptr;
  m_lpSprite = nullptr;
  [[maybe_unused]] const int released = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(released != 0, "0", "Teleoprt:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ", qelMsgAssertionFailed);
}

void CTeleport::Init(int recordNumber, int px, int py, int state, CTeleport* partner, int displayPriority,
                     double endX, double endY, Sprite* recordSprite, int recordFrame, Sprite* const* sprites,
                     CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = px;
  y = py;
  m_nFrame = recordFrame;
  MyShadowSize = nShadowPhase = 0;
  for (int i = 0; i < kSprites; ++i) m_apSprites[i] = sprites ? sprites[i] : nullptr;
  m_lpSounds = sounds;
  m_nLightFrame = 0;
  m_fDone = 0;
  // The whole offset to the end point is the velocity: from x 100 to endX 340, vx is 240. The
  // cure's own motion stays apart in m_dVX and m_dVY.
  vx = endX - x;
  vy = endY - y;
  m_fOpen = m_fHealthy = m_fSick = m_fCure = 0;
  m_fCarried = 0;
  m_lpBelow = nullptr;
  m_dLanding = 0.0;
  if (state == 0) {
    m_fOpen = 1;
    nKindFlags = kKindPassage;
    m_lpSprite = recordSprite;
  } else if (state == 1) {
    m_fHealthy = 1;
    nKindFlags = kKindPassage;
    SetSprite(0);
  } else if (state == 2) {
    m_fSick = 1;
    m_fLight = 0;
    m_nHealCountdown = kHealTicks;
    nKindFlags = 0;
    SetSprite(0);
  } else {
    m_fCure = 1;
    m_dVX = m_dVY = 0.0;
    nKindFlags = kKindAttacked;
    m_lpPartner = partner;
    SetSprite(0);
  }
  m_nDisplayPriority = displayPriority;
  if (m_lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpSprite, 0, this, 0);
}

void CTeleport::SetSprite(int resetFrame) {
  if (resetFrame) m_nFrame = 0;
  m_lpSprite = m_apSprites[m_fCure ? kSprCure : m_fSick ? kSprSick : kSprHealthy];
}

void CTeleport::Draw() {
  const int carried = m_fCarried ? 1 : 0;
  // Only a carried object that does not face left gets the hero's body priority added; otherwise
  // the base is 0.
  const int base = (m_nFacing == 1 ? 0 : carried) * CKezo::kBodyPriority;
  qelCHECK_TEXT(base >= 0 && base <= CKezo::kBodyPriority, "idDisplayKezo*fCarriedByKezo*fMirror<=idDisplayKezo",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  if (m_lpSprite)
    WpiszSieDoDisplay(base + m_nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, FrameOf(m_lpSprite, m_nFrame), 0);
  Sprite* light = m_apSprites[kSprLight];
  if ((m_fHealthy || m_fLight) && light)
    WpiszSieDoDisplay(base + m_nDisplayPriority + 1, Pixel(x), Pixel(y), light, FrameOf(light, m_nLightFrame), 0);
}

int CTeleport::Run(Cmanager* platforms, Cmanager* actors) {
  if (!m_lpSprite) return kRunParked;
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (m_fOpen || m_fHealthy) {
    if (platforms) platforms->write(Pixel(x), Pixel(y), *m_lpSprite, FrameOf(m_lpSprite, m_nFrame), 0, this, 0);
  }
  if (!m_fOpen) {
    if (m_fCure && !m_fCarried) {
      // The bounce that Move stored in an earlier run is applied before gravity. A landing at -8
      // stores 4, so with gravity 0.5 the cure leaves the ground at 3.5.
      if (m_dLanding != 0.0) {
        if (m_lpSounds) m_lpSounds->Play("TeleportSndGround", Pixel(x), Pixel(y), m_nSource);
        m_dVY = m_dLanding;
        m_dLanding = 0.0;
      }
      m_dVX *= m_dFriction;
      m_dVY -= m_dGravity;
      // Move has to come before the speeds are added, because it may shorten or stop them at the
      // ground and the walls. Screen y grows downwards and m_dVY upwards, hence the minus below.
      Move(platforms);
      x += m_dVX;
      y -= m_dVY;
      if (actors) actors->write(Pixel(x), Pixel(y), *m_lpSprite, FrameOf(m_lpSprite, m_nFrame), 0, this, 0);
    } else if (m_fCure && m_lpPartner && std::fabs(m_lpPartner->x - x) < 10.0 && std::fabs(m_lpPartner->y - y) < 30.0) {
      // Carried to its partner: the cure lights it and is used up.
      m_fDone = 1;
      m_lpPartner->Light();
      if (g_lpKezo) g_lpKezo->Fire();
      // With m_fDone set, WakeUp refuses to run the cure again and ReturnToLevel leaves its record
      // alone, so there is nothing to wait for.
      nParkCountdown = 0;
      return kRunParked;
    }
    // The countdown moves only while the light burns; from 100, the hundredth lit run reaches 0
    // and heals.
    if (m_fSick && m_fLight && --m_nHealCountdown <= 0) {
      nKindFlags = kKindPassage;
      m_fHealthy = 1;
      m_fSick = 0;
      // m_fSick must already be 0 here, or SetSprite would pick the sick sprite again. The 1
      // restarts the frame count for the new sprite.
      SetSprite(1);
    }
    m_nFrame = FrameOf(m_lpSprite, m_nFrame + 1);
    Draw();
  }
  ++m_nLightFrame;
  if (!IsOffScreen(m_lpSprite, x, y, 270.0, 150.0)) return 0;
  if (m_dVY < -10.0) nParkCountdown = 0;  // falling out of the level: back to the record at once
  return kRunParked;
}

double CTeleport::Carry(int dir, double px, double py) {
  x = px;
  y = py;
  m_nFacing = dir;
  m_fCarried = 1;
  return m_dWeight;
}

void CTeleport::Throw(Cmanager*, int dir, double a, double b) {
  m_dVY = 4.0;
  // Forgetting the support keeps Move from shifting the thrown cure along with a shelf it no
  // longer stands on.
  m_lpBelow = nullptr;
  m_fCarried = 0;
  // The direction decides the sign of a, while b is added either way: a 6 and b 1 give -5 to the
  // left and 7 to the right.
  m_dVX = dir == 1 ? b - a : a + b;
}

int CTeleport::WakeUp() {
  if (m_fDone) return kRunParked;
  nParkCountdown = kParkTicks;
  return kRunPriority;
}

void CTeleport::ReturnToLevel() {
  if (!m_fDone) {
    nParkCountdown = kParkTicks;
    Level* level = lpLevel ? lpLevel : g_lpLevel;
    if (!level || idWLevelu <= 0 || idWLevelu >= level->size) {
      CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CTeleport::ReturnToLevel: record %d is not a record of the level",
                            idWLevelu);
    } else {
      Lobject& record = (*level)[idWLevelu];
      if (m_fHealthy) {
        // The low nibble is the state that the builder passes to Init, so 1 brings the teleport
        // back healthy: 0x32 becomes 0x31.
        record.param = static_cast<std::uint16_t>((record.param & ~0xf) | 1);
        // A level without the open type keeps the record's type: the state nibble alone
        // places it healthy again, where a type number 0 would lose the teleport.
        const int open = level->typenum("Teleport_open");
        if (open > 0)
          record.type = static_cast<std::uint16_t>((record.type & 0xc003) | ((open & Lobject::max_type) << 2));
      }
      record.type |= Lobject::type_active;
      level->update(idWLevelu);
    }
  }
  // Without a sprite a later Run parks at once and touches neither map.
  m_lpSprite = nullptr;
}
