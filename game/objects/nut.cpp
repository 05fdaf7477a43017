/*
 * Flies a projectile from Launch to parking. Run moves the nut first, then lets HitTest look at
 * the new place, and last writes and draws it. A contact that breaks the nut sets fDead, after
 * which it either plays its end sprite in place or falls on untested. Launch resets drag, end
 * animation and ground test, so the setters have to be called after it.
 */
#include "objects/nut.h"

#include <cmath>

#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kDeadDrag = 0.9523809523809523;  // 1 / 1.05
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kBounce = -0.5;
constexpr double kRollBelow = -0.2;  // a barrel landing slower than this rolls on
constexpr double kBarrelBreakVy = 4.0;
constexpr int kNotAWall = 0x2c;      // ropes, camera stops, checkpoints
constexpr int kMostOwners = 32;


}  // namespace

CNut::CNut(Level* level) {
  lpLevel = level;
  nKindFlags = kKindNut;
  m_nSource = ObjectSound::TakeSource();
}

CNut::~CNut() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "Nut:   BLAD ZWOLNIENIE ZRODLA DZWIEKU !!! ",
                qelMsgAssertionFailed);
}

void CNut::Init() {
  // Without the ini, gravity stays 0 and drag 1, their start values.
  if (!g_lpIniNut) return;
  // Gravity is gained a tick (past a tile a tick nothing is seen to fly); Breaks keeps a part
  // of the sideways speed a tick, which above 1 would grow without end.
  m_dGravity = m_dIniGravity = BoundedIniFloat(*g_lpIniNut, "Nut.ini", "Nut.Ruch", "Gravity", 0.18, 0.0, 16.0);
  m_dBreaks = m_dIniBreaks = BoundedIniFloat(*g_lpIniNut, "Nut.ini", "Nut.Ruch", "Breaks", 0.99, 0.0, 1.0);
}

void CNut::Launch(int levelObject, double px, double py, double aimX, double aimY, double speed, int straight,
                  int displayPriority, Sprite* sprite, CSoundLabels* sounds, CTheGame* shooter, int movingShelvesOnly,
                  int barrel) {
  m_fMovingShelvesOnly = movingShelvesOnly;
  m_fGroundTest = 1;
  m_lpSupport = nullptr;
  idWLevelu = levelObject;
  m_fBarrel = barrel;
  x = px;
  y = py;
  m_fStraight = straight;
  MyShadowSize = 20;
  nShadowPhase = 0;
  m_fEndAnimation = m_fFinished = 0;
  m_nEndFrame = 0;
  // With a speed the direction is scaled to it: aiming 30 right and 40 up at speed 5 gives d 50,
  // vx 3 and vy 4. An aim at the start point itself gives no velocity instead of a division by 0.
  if (speed != 0.0) {
    const double d = std::hypot(aimX - px, aimY - py);
    vx = d > 0.0 ? speed * (aimX - px) / d : 0.0;
    vy = d > 0.0 ? speed * (py - aimY) / d : 0.0;
  } else {
    vx = aimX;
    vy = aimY;
  }
  m_nDisplayPriority = displayPriority;
  fDead = 0;
  m_nFrame = 0;
  m_lpSprite = sprite;
  m_lpShooter = shooter;
  // A barrel starts without drag and keeps the gravity it had; a nut gets both back from the ini
  // values, whatever its last flight used.
  if (barrel) {
    m_dBreaks = 1.0;
    nKindFlags = kKindBarrel;
  } else {
    nKindFlags = kKindNut;
    m_dBreaks = m_dIniBreaks;
    m_dGravity = m_dIniGravity;
  }
  m_lpSounds = sounds;
  for (int i = 0; i < nIloscRun; ++i) {
    RunEntry& entry = tabRun[i];
    if (entry.lpObject != this) continue;
    entry.Prior = kRunPriority;
    entry.nX = Pixel(x);
    entry.nY = Pixel(y);
    entry.lpSprite = sprite;
    entry.nFrame = 0;
    return;
  }
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), sprite, 0, this, 0);
}

void CNut::SetEndSprite(Sprite* sprite) {
  m_lpEndSprite = sprite;
  m_fEndAnimation = 1;
  m_nEndFrame = 0;
}

int CNut::Frames() const { return SpriteFrames(m_lpSprite); }

void CNut::WriteInto(Cmanager* actors, int frame) {
  if (actors && m_lpSprite) actors->write(Pixel(x), Pixel(y), *m_lpSprite, frame, 0, this, 0);
}

// A nut with vx 6 and vy -4 leaves with 4 and 2: it hops up, then falls under the ini gravity even
// if SetGravity had changed it.
void CNut::Break() {
  vx *= kTwoThirds;
  vy *= kBounce;
  fDead = 1;
  m_nFrame = 0;
  m_dGravity = m_dIniGravity;
  if (m_fEndAnimation && m_lpEndSprite) m_lpSprite = m_lpEndSprite;
}

int CNut::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  x += vx;
  y -= vy;
  const int frames = Frames();
  if (fDead && m_fEndAnimation) {
    // The tick of the break has drawn frame 0, so counting goes on from 1. With 4 frames the
    // fourth tick here finishes: it holds frame 3 and Run parks the nut.
    ++m_nEndFrame;
    if (m_nEndFrame >= frames) {
      m_fFinished = 1;
      m_nEndFrame = frames - 1;
    }
    vx = vy = 0.0;
    WriteInto(actors, m_nEndFrame);
  } else if (fDead) {
    // HitTest is not called here: a broken nut drops through platforms and calls no more Kill,
    // though it is still written into the actor map.
    vx *= kDeadDrag;
    vy -= m_dGravity;
    WriteInto(actors, m_nFrame % frames);
  } else {
    if (m_lpSupport) MoveBy(m_lpSupport->GetVX(), m_lpSupport->GetVY());
    if (m_fGroundTest) HitTest(platforms, actors);
    if (!m_fStraight) vx *= m_dBreaks;
    WriteInto(actors, m_nFrame % frames);
    if (!m_fStraight) vy -= m_dGravity;
  }
  if (m_lpSprite) {
    const int shown = fDead && m_fEndAnimation ? m_nEndFrame : m_nFrame % frames;
    WpiszSieDoDisplay(m_nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, shown, 0);
  }
  if (++m_nFrame >= frames) m_nFrame = 0;
  return m_fFinished || IsOffScreen(m_lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CNut::HitTest(Cmanager* platforms, Cmanager* actors) {
  if (!m_fStraight && platforms && m_lpSprite) {
    m_lpSupport = nullptr;
    Buildable** under = platforms->check(Pixel(x), Pixel(y), *m_lpSprite, Frame(), 0);
    auto* ground = under ? static_cast<CTheGame*>(under[0]) : nullptr;
    // Such a nut passes all platforms but a moving shelf whose kind is exactly kKindShelf1, and
    // rides on that one.
    if (ground && m_fMovingShelvesOnly) {
      if (ground->GetFlags() == kKindShelf1 && (ground->GetVX() != 0.0 || ground->GetVY() != 0.0)) {
        vy = 0.0;
        m_lpSupport = ground;
      }
    } else if (ground && vy < 0.0) {
      if (m_fBarrel) {
        // Landing at vy -0.1 ends in rolling, at vy -3 in a bounce upward at 1.5.
        if (vy > kRollBelow) {
          vy = 0.0;
        } else {
          vy *= kBounce;
          if (m_lpSounds) m_lpSounds->Play("BarrelSndGround", Pixel(x), Pixel(y), m_nSource);
        }
      } else {
        if (m_lpSounds) m_lpSounds->Play("NutSndGround", Pixel(x), Pixel(y), m_nSource);
        Break();
      }
      if (m_fEndAnimation && m_lpEndSprite) m_lpSprite = m_lpEndSprite;
    }
  }
  if (actors && m_lpSprite) {
    // Kill may make its owner look into the map again, which would end the map's list.
    CTheGame* met[kMostOwners];
    int count = 0;
    for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *m_lpSprite, Frame(), 0);
         owner && *owner && count < kMostOwners; ++owner)
      met[count++] = static_cast<CTheGame*>(*owner);
    for (int i = 0; i < count; ++i) {
      if (met[i] == m_lpShooter || met[i] == this) continue;
      // When Kill returns 0 the nut flies on unbroken. The loop goes on after a hit, so one tick
      // can hit several owners.
      if (met[i]->Kill(-vx)) {
        m_dBreaks = m_dIniBreaks;
        Break();
      }
    }
  }
  if (m_fBarrel && platforms) {
    const auto wallAt = [platforms](double px, double py) {
      auto* owner = static_cast<CTheGame*>(platforms->check(Pixel(px), Pixel(py)));
      return owner && (owner->GetFlags() & kNotAWall) == 0 ? owner : nullptr;
    };
    const bool own = wallAt(x, y) != nullptr;
    // Walls are looked for 10 to each side and 15 above the barrel's point, clear of the floor it
    // rolls on.
    if (wallAt(x - 10.0, y - 15.0) || wallAt(x + 10.0, y - 15.0)) {
      m_dGravity = m_dIniGravity;
      m_dBreaks = m_dIniBreaks;
      vy = kBarrelBreakVy;
      fDead = 1;
    } else if (own && vy <= 0.0) {
      // A barrel sunk into the ground is raised a pixel a tick until its point is free.
      y -= 1.0;
    }
  }
}
