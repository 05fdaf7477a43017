/*
 * Moves a key through its life: free, it falls, bounces and slides; carried, it is placed by Carry
 * and Frame only draws it. Frame is the shared core, to which Run adds the parking decision and
 * Step does not. Carry and Throw work as a pair, since they raise and lower the run priority by
 * the same amount. A parked key either wakes through WakeUp or gives its record back through
 * ReturnToLevel.
 */
#include "objects/key.h"

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/restart_copy.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/terrain_moves.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr char kGround[] = "KeySndGround";
// A wall turns the key round with two thirds of its speed: vx 3 becomes -2.
constexpr double kWallRebound = -0.6666666666666666;
constexpr int kGroundPass = kKindRope | kKindCameraStop;
constexpr int kWallPass = kKindRope | kKindCameraStop | kKindAnimatedShelf;
// Only owners whose kind word has no bit but this one (keys, lift switches) stop a key in
// the actor map.
constexpr int kActorWallPass = ~kKindCarriedItem;


}  // namespace

CKey::CKey(Level* level) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  nKindFlags = kKindCarriedItem;
  m_nSource = ObjectSound::TakeSource();
}

CKey::~CKey() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "KEY:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

void CKey::SetUp(int number, int px, int py, int displayPriority, Sprite* sprite, CSoundLabels* sounds, int enter) {
  idWLevelu = number;
  x = px;
  y = py;
  nDisplayPriority = displayPriority;
  m_lpSprite = sprite;
  m_lpSounds = sounds;
  nPhase = 0;
  nKindFlags = kKindCarriedItem;
  nRunPriority = nLastRunPriority = kRunPriority;
  if (enter && m_lpSprite) WpiszSieDoRun(kRunPriority, px, py, m_lpSprite, 0, this, 1);
}

int CKey::Phase() const {
  const int phases = SpriteFrames(m_lpSprite);
  return nPhase % phases;
}

int CKey::Frame(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (!fCarriedByKezo) {
    // The bounce that MoveOnTerrain found starts one frame after the landing: falling at vy -4
    // leaves dBounce 2, and gravity 0.5 then makes vy 1.5. Positive vy is upward, as y -= vy
    // shows.
    if (dBounce != 0.0) {
      if (m_lpSounds) m_lpSounds->Play(kGround, Pixel(x), Pixel(y), m_nSource);
      vy = dBounce;
      dBounce = 0.0;
    }
    vx *= dFriction;
    vy -= dGravity;
    MoveOnTerrain(platforms, actors);
    x += vx;
    y -= vy;
    if (actors && m_lpSprite) actors->write(Pixel(x), Pixel(y), *m_lpSprite, Phase(), 0, this, 0);
  }
  // Carried, the key is drawn behind the hero while the carry direction is left.
  const int m = fSameFacing ? fMirror : (fMirror == 0 ? 1 : 0);
  // While the key is carried, m follows the carry direction, 0 or 1, because Carry flips fMirror
  // at every turn. With m 1 the display priority drops by kBodyPriority.
  const int product = CKezo::kBodyPriority * fCarriedByKezo * m;
  qelCHECK_TEXT(product >= 0 && product <= CKezo::kBodyPriority, "idDisplayKezo*fCarriedByKezo*fMirror<=idDisplayKezo",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  if (m_lpSprite) WpiszSieDoDisplay(nDisplayPriority - product, Pixel(x), Pixel(y), m_lpSprite, Phase(), 0);
  ++nPhase;
  if (m_lpSprite && nPhase >= m_lpSprite->phases) nPhase = 0;
  // A change is returned just once: picking the key up gives 6 + 20000 = 20006, throwing it gives
  // 6 again.
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  return 0;
}

int CKey::Step(Cmanager* platforms, Cmanager* actors) { return Frame(platforms, actors); }

int CKey::Run(Cmanager* platforms, Cmanager* actors) {
  const int changed = Frame(platforms, actors);
  if (changed) return changed;
  if (!fUsed && !IsOffScreen(m_lpSprite, x, y, 270.0, 150.0)) return 0;
  // A key falling out of the level goes back at the next park pass.
  if (vy < -10.0) nParkCountdown = 0;
  return kRunParked;
}

void CKey::MoveOnTerrain(Cmanager* platforms, Cmanager* actors) {
  if (m_lpRiding) MoveBy(m_lpRiding->GetVX(), m_lpRiding->GetVY());
  // The foot and wall probes all work on this one dx and dy, so later probes start from what
  // earlier ones left.
  double dx = vx, dy = vy;
  double px = x - 3.0, py = y - 2.0;
  CTheGame* groundLeft = ProbeMove(&px, &py, &dx, &dy, platforms, kGroundPass, 1.0);
  px = x + 3.0;
  CTheGame* groundRight = ProbeMove(&px, &py, &dx, &dy, platforms, kGroundPass, 1.0);
  CTheGame* ground = platforms ? static_cast<CTheGame*>(platforms->check(Pixel(x), Pixel(y - 4.0))) : nullptr;
  if (ground && (ground->GetFlags() & kGroundPass)) ground = nullptr;
  m_lpRiding = nullptr;
  int groundKind = 0;
  if (groundLeft || groundRight) {
    if (vx != 0.0) {
      if (vx > -0.5 && vx < 0.5)
        vx = 0.0;
      else
        vx *= dFriction;
    }
    if (vy < 0.0) {
      dBounce = -0.5 * vy;
      // With gravity 0.5 a bounce under 0.55 is dropped, so that the pull on a resting key does
      // not count as a landing: vy -1 gives 0.5 and no bounce.
      if (dBounce > -1.1 * dGravity && dBounce < 1.1 * dGravity) dBounce = 0.0;
      vy = dy;
    }
    if (ground && vy <= 0.0) LiftOutOfGround(platforms, x, &y);
    m_lpRiding = groundLeft;
    if (groundRight) m_lpRiding = groundRight;
    groundKind = m_lpRiding->GetFlags();
  }
  px = x - 3.0;
  py = y - 8.0;
  CTheGame* wallLeft = ProbeMove(&px, &py, &dx, &dy, platforms, kWallPass, 1.0);
  // The actor map is asked only when the platforms give no wall.
  if (!wallLeft) wallLeft = ProbeMove(&px, &py, &dx, &dy, actors, kActorWallPass, 1.0);
  px = x + 3.0;
  CTheGame* wallRight = ProbeMove(&px, &py, &dx, &dy, platforms, kWallPass, 1.0);
  if (!wallRight) wallRight = ProbeMove(&px, &py, &dx, &dy, actors, kActorWallPass, 1.0);
  if (groundKind & kKindAnimatedShelf) {
    y += 0.3;
    vx *= 0.75;
  }
  if (wallRight || wallLeft) {
    x += dx;
    fMirror = wallRight ? 1 : 0;
    vx *= kWallRebound;
  }
  RestOn(m_lpRiding, groundKind, &x, &y);
}

double CKey::Carry(int direction, double px, double py) {
  x = px;
  y = py;
  // The flag is set until the first Carry after a throw, so the 20000 is added once per pick-up
  // however many frames the key is carried.
  if (fFreshCarry) {
    nCarryDir = direction;
    fSameFacing = direction == fMirror ? 1 : 0;
    fFreshCarry = 0;
    nRunPriority += 20000;
  } else if (direction != nCarryDir) {
    fMirror = fMirror ? 0 : 1;
  }
  nCarryDir = direction;
  fCarriedByKezo = 1;
  return dWeight;
}

// Must follow a Carry, whose 20000 it takes back. With a 5 and b 2, direction 1 gives vx -3 and
// direction 0 gives 7.
void CKey::Throw(Cmanager*, int direction, double a, double b) {
  nRunPriority -= 20000;
  vy = 4.0;
  m_lpRiding = nullptr;
  fCarriedByKezo = 0;
  fFreshCarry = 1;
  vx = direction ? b - a : a + b;
}

int CKey::WakeUp() {
  if (fUsed) return kRunParked;
  nParkCountdown = kParkTicks;
  return nRunPriority;
}

// Undoes the placement: KeyManager's builder cleared the record's active bit and its restart copy,
// and both are set again so that the level can offer the key anew. A used key skips this and is
// deleted.
void CKey::ReturnToLevel() {
  m_lpSprite = nullptr;
  if (fUsed) {
    DeleteMeForever(idWLevelu);
    return;
  }
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || idWLevelu <= 0 || idWLevelu >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CKey::ReturnToLevel: record %d is not a record of the level",
                          idWLevelu);
    return;
  }
  (*level)[idWLevelu].type |= Lobject::type_active;
  level->update(idWLevelu);
  SetRestartActive(idWLevelu, true);
}
