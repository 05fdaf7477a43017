/*
 * Moves one collectible item and gives its state back to its level record. The long Init places it
 * and enters it in the run list; each Run then rides the support found on the tick before, starts
 * a waiting bounce, probes the ground, applies gravity and drag, and writes the item to the actors
 * map. GroundTest passes its findings to Run through m_lpSupport, m_dPendingBounce and
 * m_fOnGround. Take only marks the item; Run answers the mark by parking it, and ReturnToLevel
 * decides by the same mark whether the record is rewritten.
 */
#include "objects/power_up.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/play_requests.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/sprite_frames.h"
#include "base/terrain_moves.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

namespace {

constexpr char kGround[] = "PowerUpSndGround";
constexpr int kHeld = 0x8000;
// Turns the sideways speed round and keeps two thirds of it: 3.0 becomes -2.0.
constexpr double kWallRebound = -0.6666666666666666;


// Owners of these kinds do not lift a power-up standing in them.
bool Lifts(const CTheGame* owner) {
  return owner && owner->GetFlags() != kKindRope && owner->GetFlags() != kKindCameraStop;
}

}  // namespace

CPowerUp::CPowerUp(Level* level) {
  lpLevel = level;
  nKindFlags = kKindPowerUp;
  m_nSource = ObjectSound::TakeSource();
}

CPowerUp::~CPowerUp() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "PowerUp:   BLAD ZWOLNIENIA ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

CPowerUp::Tuning CPowerUp::ReadTuning() {
  Tuning tuning;
  if (!g_lpIniStwory) return tuning;
  qelCIni& ini = *g_lpIniStwory;
  // The fall is at most a tile (16 pixels) a tick; the shadow a percentage.
  tuning.maxFall = BoundedIniFloat(ini, "Stwory.ini", "PowerUp.Ruch", "JumpPower", 8.0, 0.5, 16.0);
  tuning.gravity = BoundedIniFloat(ini, "Stwory.ini", "PowerUp.Ruch", "Gravity", 0.5, 0.01, 16.0);
  tuning.shadowSize = static_cast<int>(BoundedIniInt(ini, "Stwory.ini", "PowerUp.Shadow", "ShadowSize", 40, 0, 200));
  return tuning;
}

void CPowerUp::SetTuning(const Tuning& tuning) {
  m_dMaxFall = tuning.maxFall;
  m_dGravity = tuning.gravity;
  m_nIniShadowSize = tuning.shadowSize;
}

void CPowerUp::Init() { SetTuning(ReadTuning()); }

void CPowerUp::Init(int levelObject, int recordSprite, double px, double py, double pvx, double pvy, int isStatic,
                    int restOnPowerUps, int remember, int frameDelay, int kind, int displayPriority, Sprite* sprite,
                    CSoundLabels* sounds) {
  m_nRecordSprite = recordSprite;
  idWLevelu = levelObject;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  const bool known = level && levelObject > 0 && levelObject < level->size;
  if (kind == kDropMarker) {
    if (known) {
      Lobject& record = (*level)[levelObject];
      // The record is written as well as the object, so a drop that parks and is built again finds
      // its slot word (the honey's slot 30) and its worth of 30 there. A placed item reads its
      // worth from the same short2.
      record.user.short1 = 30;
      record.user.short2 = 30;
      level->update(levelObject);
    }
    m_dValue = 30.0;
    m_nKind = 9;
  } else {
    m_nKind = static_cast<unsigned short>(kind);
    m_dValue = known ? (*level)[levelObject].user.short2 : 0.0;
  }
  x = px;
  y = py;
  vx = pvx;
  vy = pvy;
  m_fStatic = isStatic;
  m_fRestOnPowerUps = restOnPowerUps;
  m_fRemember = remember;
  m_nFrameDelay = frameDelay;
  m_dPendingBounce = 0.0;
  m_fOnGround = 0;
  m_fTaken = 0;
  // A drop is made outside any build and is never held; a placed record tells.
  const bool building = Buildable::bo && Buildable::bo_num == levelObject && kind != kDropMarker;
  fHidden = building && (Buildable::bo->status & kHeld) ? 1 : 0;
  // No shadow while held; Run sets the size again on each tick that finds fHidden at 0.
  MyShadowSize = fHidden ? 0 : m_nIniShadowSize;
  nKindFlags = kKindPowerUp;
  m_lpSprite = sprite;
  const int frames = SpriteFrames(sprite);
  // The record's frame lets a placed item start at its own point of the animation; a drop starts
  // at 0.
  m_nFrameCounter = building ? static_cast<unsigned int>(Buildable::bo->frame % frames) : 0u;
  m_nTickCounter = 0;
  m_nDisplayPriority = displayPriority;
  m_lpSounds = sounds;
  m_lpSupport = nullptr;
  // The lower an item lies, the smaller its run priority: y 200 gives 8800, and from y 9000 on it
  // stays at 0.
  m_nRunPriority = 9000 - static_cast<int>(y);
  if (m_nRunPriority < 0) m_nRunPriority = 0;
  m_fPlaced = 1;
  if (m_lpSprite) {
    WpiszSieDoRun(m_nRunPriority, Pixel(x), Pixel(y), m_lpSprite, Frame(), this, 0);
    WpiszSieDoDisplay(m_nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, Frame(), 0);
  }
}

int CPowerUp::Frame() const {
  const int frames = SpriteFrames(m_lpSprite);
  return static_cast<int>(m_nFrameCounter % static_cast<unsigned int>(frames));
}

void CPowerUp::PlayGround() {
  if (m_lpSounds) m_lpSounds->Play(kGround, Pixel(x), Pixel(y), m_nSource);
}

int CPowerUp::Run(Cmanager* platforms, Cmanager* actors) {
  // A held item neither moves, draws nor enters the actors map. It stays in the run until a park
  // request comes, which is used up here.
  if (fHidden) {
    if (fParkRequest) {
      fParkRequest = 0;
      return kRunParked;
    }
    return 0;
  }
  MyShadowSize = m_nIniShadowSize;
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (!m_fStatic) {
    // This is the support of the tick before, since GroundTest forgets it and looks anew from the
    // moved position. Setting m_fOnGround here holds gravity off for this tick even if the new
    // probes find nothing, so a fall off an edge begins one tick late.
    if (m_lpSupport) {
      const double sx = m_lpSupport->GetVX();
      const double sy = m_lpSupport->GetVY();
      x += sx;
      y += sy;
      m_fOnGround = 1;
    }
    // The bounce waits one tick: the landing stops the item on the ground, and only now does it
    // leave upward.
    if (m_dPendingBounce != 0.0) {
      PlayGround();
      vy = m_dPendingBounce;
      m_dPendingBounce = 0.0;
    }
    GroundTest(platforms, actors);
    if (!m_fOnGround) {
      vy -= m_dGravity;
      // Upward is positive, as y -= vy below shows, so the fall is limited from the negative side.
      if (vy < -m_dMaxFall) vy = -m_dMaxFall;
    }
    if (vx > -0.5 && vx < 0.5)
      vx = 0.0;
    else
      vx *= kDrag;
    if (m_fOnGround && vy < 0.0) {
      vy = 0.0;
      PlayGround();
    }
    x += vx;
    y -= vy;
  }
  // While the timer runs the item is drawn but not entered in the actors map, so nothing can find
  // it there yet.
  if (nPopOutTimer > 0)
    --nPopOutTimer;
  else if (actors && m_lpSprite)
    actors->write(Pixel(x), Pixel(y), *m_lpSprite, Frame(), 0, this, 0);
  if (m_lpSprite) WpiszSieDoDisplay(m_nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, Frame(), 0);
  // A delay of 0 would divide by zero two lines on.
  if (m_nFrameDelay == 0) m_nFrameDelay = 1;
  ++m_nTickCounter;
  if (m_nTickCounter % static_cast<unsigned int>(m_nFrameDelay) == 0) ++m_nFrameCounter;
  // Cleared after the move because GroundTest only ever sets it; each tick must earn it again.
  m_fOnGround = 0;
  if (m_fTaken || IsOffScreen(m_lpSprite, x, y, 270.0, 150.0)) return kRunParked;
  return 0;
}

void CPowerUp::GroundTest(Cmanager* platforms, Cmanager* actors) {
  // Two probes 3 pixels to each side, 2 above the item's point, look for ground, so an item half
  // over an edge is still carried. Two more, 4 pixels out and 5 up, look for walls. The actors map
  // is asked for ground only when the platform map gave none and the item may rest there.
  m_lpSupport = nullptr;
  constexpr int kOtherPowerUps = ~kKindPowerUp;
  double hx = vx;
  double vyA = vy, vyB = vy, vyWall = vy;
  double px = x - 3.0, py = y - 2.0;
  CTheGame* a = ProbeMove(&px, &py, &hx, &vyA, platforms, 0, 1.0);
  if (!a && m_fRestOnPowerUps) a = ProbeMove(&px, &py, &hx, &vyA, actors, kOtherPowerUps, 1.0);
  px = x + 3.0;
  CTheGame* b = ProbeMove(&px, &py, &hx, &vyB, platforms, 0, 1.0);
  if (!b && m_fRestOnPowerUps) b = ProbeMove(&px, &py, &hx, &vyA, actors, kOtherPowerUps, 1.0);
  px = x - 4.0;
  py = y - 5.0;
  CTheGame* wallLeft = ProbeMove(&px, &py, &hx, &vyWall, platforms, 0x4c, 1.0);
  px = x + 4.0;
  CTheGame* wallRight = ProbeMove(&px, &py, &hx, &vyWall, platforms, 0x4c, 1.0);
  if (wallLeft || wallRight) vx *= kWallRebound;
  const bool aCarries = a && a->GetFlags() != kKindCameraStop;
  const bool bCarries = b && b->GetFlags() != kKindCameraStop;
  // A camera stop does not count as ground, but the wall rebound above has already been applied.
  if (!aCarries && !bCarries) return;
  m_lpSupport = a ? a : b;
  if (vy < 0.0) {
    // Half the falling speed comes back: -8 gives a bounce of 4, while -3 would give 1.5, which is
    // under 2 and ends the bouncing.
    m_dPendingBounce = -vy * 0.5;
    if (m_dPendingBounce < 2.0) m_dPendingBounce = 0.0;
    vy = vyWall;
  }
  // Skipped while the item rises, so a bounce that has just begun is not disturbed.
  if (vy <= 0.0) LiftOutOfGround(platforms, x, &y, 4.0, 64, Lifts);
  m_fOnGround = 1;
}

// The mark is set before the kind is handed out, so a second caller in the same tick gets 0. The
// object itself stays until Run parks it.
unsigned short CPowerUp::Take() {
  if (m_fTaken) return 0;
  m_fTaken = 1;
  m_nFrameCounter = 0;
  return m_nKind;
}

void CPowerUp::ReturnToLevel() {
  m_fPlaced = 0;
  if (m_fTaken) {
    // A taken item never writes its position back; its record number is remembered only if the
    // record asked for that at placement.
    if (m_fRemember) RememberDeletedObject(idWLevelu, 0);
    return;
  }
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || idWLevelu <= 0 || idWLevelu >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CPowerUp::ReturnToLevel: record %d is not a record of the level",
                          idWLevelu);
    return;
  }
  if (x < 0.0) x = 0.0;
  Lobject& record = (*level)[idWLevelu];
  record.x = Pixel(x);
  record.y = Pixel(y);
  record.param = m_nKind;
  // Bits 3 to 13 of the type are replaced by fixed ones, while the two top bits and the three
  // lowest are kept; 0x8000 and 0x4 are then set in any case.
  record.type = static_cast<std::uint16_t>((record.type & 0xC007) | 0x8004);
  record.sprite = static_cast<std::uint16_t>(m_nRecordSprite);
  level->update(idWLevelu);
}
