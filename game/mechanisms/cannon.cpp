/*
 * Places one cannon and runs it tick by tick. SetUp stands it at the record being built and enters
 * it in the run list; each Run then carries it with its ground, advances the animations, moves it,
 * draws it and writes it into the actor map. The hero's calls set the aim, the speed and the fuse,
 * push and firing flags, which the next Run acts on. nAim indexes both offset tables, so it has to
 * stay below kAimTableSize.
 */
#include "mechanisms/cannon.h"

#include <vidrane/cmanager.h>
#include <vidrane/sprite.h>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"

namespace {

constexpr char kShoot[] = "CannonSndShoot";
constexpr char kSparks[] = "CannonSndSparks";
constexpr char kPush[] = "CannonSndPush";
constexpr double kPushSpeed = 2.5;


}  // namespace

// Measured on the artwork around its centre (81, 105) at twice the size: ((p - 81) / 2,
// (q - 105) / 2), truncated toward zero.
const int CCannon::tabSparksPoint[kAimTableSize][2] = {
    {8, -39},  {9, -38},  {10, -38}, {11, -37}, {12, -36}, {13, -35}, {14, -35}, {15, -34},
    {16, -33}, {17, -32}, {18, -31}, {18, -30}, {19, -29}, {20, -27}, {20, -27}, {21, -25},
    {21, -24}, {21, -23}, {22, -22}, {22, -21}, {22, -19}, {23, -18}, {22, -17}, {22, -16},
    {22, -14}, {22, -13}, {22, -12}, {21, -11}, {21, -9},  {21, -8},  {20, -7}};
// The barrel turns from left to right as the phase grows: phase 0 has its muzzle at (-24, -39),
// phase 15 nearly upright at (-1, -48), phase 30 at (21, -39).
const int CCannon::tabFirePoint[kAimTableSize][2] = {
    {-24, -39}, {-24, -41}, {-22, -42}, {-21, -44}, {-19, -44}, {-18, -45}, {-17, -45}, {-15, -46},
    {-13, -47}, {-12, -47}, {-10, -48}, {-8, -48},  {-6, -48},  {-4, -48},  {-3, -48},  {-1, -48},
    {1, -48},   {3, -48},   {5, -47},   {6, -47},   {7, -47},   {9, -46},   {10, -45},  {12, -45},
    {13, -44},  {14, -44},  {15, -42},  {17, -42},  {19, -40},  {20, -39},  {21, -39}};

// The sound source taken here belongs to the cannon until the destructor releases it.
CCannon::CCannon(Level* level) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  nKindFlags = kKindCannon;
  m_nSource = ObjectSound::TakeSource();
}

CCannon::~CCannon() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "Cannon:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

void CCannon::Init() {
  qelCIni* ini = g_lpIniStwory;
  if (!ini) return;
  // The brakes are the part of the speed kept a tick; the gravity is pixels a tick, within
  // a tile.
  MyShadowSize = StworyShadowSize(*ini, "Cannon.Shadow", 80);
  // With the default 0.9 a push on level ground runs 2.5, 2.25, 2.025 and so on; Roll ends it on
  // the 17th tick, when the speed is about 0.46 and so under 0.5.
  dBreaksGrnd = BoundedIniFloat(*ini, "Stwory.ini", "Cannon.Ruch", "BreaksGrnd", 0.9, 0.0, 1.0);
  dBreaksAir = BoundedIniFloat(*ini, "Stwory.ini", "Cannon.Ruch", "BreaksAir", 0.98, 0.0, 1.0);
  dGravity = BoundedIniFloat(*ini, "Stwory.ini", "Cannon.Ruch", "Gravity", 1.0, 0.0, 16.0);
}

// Clears the state an earlier placement may have left. dFireX and dFireY need no reset, because
// Shoot sets them whenever it raises fFiring.
void CCannon::SetUp(int displayPriority, Sprite* const* sprites, CSoundLabels* sounds) {
  o_lpRiding = nullptr;
  idWLevelu = bo_num;
  fFuse = fPushed = fFiring = 0;
  nAim = nFirePhase = nWheelPhase = nSparksPhase = 0;
  x = bo ? bo->x : 0.0;
  y = bo ? bo->y : 0.0;
  // Comes after nAim, x and y are set, since the sparks' place is worked out from all three.
  SparksFollow();
  vx = vy = 0.0;
  nKindFlags = kKindCannon;
  nRunPriority = kRunPriority;
  nDisplayPriority = displayPriority;
  for (int i = 0; i < kSprites; ++i) m_lpSprites[i] = sprites ? sprites[i] : nullptr;
  m_lpSounds = sounds;
  // Too many phases are only reported; AimPhases does the capping that keeps nAim inside the
  // tables.
  if (m_lpSprites[kSprBack] && m_lpSprites[kSprBack]->phases > kAimTableSize)
    CObjectManager::Fault("(DWORD)(nPos-m_nFirst)<m_dwSize",
                          "CCannon: the back sprite has %d aim phases, the aim tables %d: the rest are never shown",
                          m_lpSprites[kSprBack]->phases, kAimTableSize);
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpSprites[kSprBack], nAim, this, 0);
}

// The result is at least 1, so Shoot can divide by it: a sprite of 0 phases gives 1, one of 40
// gives 31.
int CCannon::AimPhases() const {
  const Sprite* back = m_lpSprites[kSprBack];
  if (!back) return kAimTableSize;
  return back->phases < 1 ? 1 : (back->phases > kAimTableSize ? kAimTableSize : back->phases);
}

void CCannon::LightFuse() {
  fFuse = 1;
  if (m_lpSounds) m_lpSounds->Play(kSparks, Pixel(x), Pixel(y), m_nSource, 0, CSoundLabels::kLoop);
}

// Stops at the last phase instead of wrapping round, and moves the sparks because their offset
// depends on the aim.
void CCannon::AimNext() {
  if (nAim < AimPhases() - 1) ++nAim;
  SparksFollow();
}

void CCannon::AimPrev() {
  if (nAim > 0) --nAim;
  SparksFollow();
}

// The muzzle point is fixed at the moment of firing, so the flash stays there even if the cannon
// moves on. Phase 15 of 31 returns 15/31, about 0.48.
double CCannon::Shoot() {
  if (m_lpSounds) m_lpSounds->Play(kShoot, Pixel(x), Pixel(y), m_nSource);
  fFiring = 1;
  fFuse = 0;
  nFirePhase = 0;
  dFireX = x + tabFirePoint[nAim][0];
  dFireY = y + tabFirePoint[nAim][1];
  return static_cast<double>(nAim) / AimPhases();
}

void CCannon::StopFuse() {
  fFuse = 0;
  ObjectSound::StopSource(m_nSource);
}

// Only the sign of p counts, and zero pushes left. A push during a roll is ignored, so speeds do
// not add up; Roll clears fPushed when the cannon has slowed down. The result is 0 either way.
int CCannon::Push(double p) {
  if (fPushed) return 0;
  if (m_lpSounds) m_lpSounds->Play(kPush, Pixel(x), Pixel(y), m_nSource);
  fPushed = 1;
  const int frames = FrontFrames();
  if (p > 0.0) {
    vx = kPushSpeed;
    // Rolling right counts the wheel frames down and rolling left counts them up, as in Roll: with
    // 8 frames, 0 is followed by 7 on the way right.
    if (--nWheelPhase < 0) nWheelPhase = frames - 1;
  } else {
    vx = -kPushSpeed;
    if (++nWheelPhase >= frames) nWheelPhase = 0;
  }
  return 0;
}

int CCannon::Run(Cmanager* platforms, Cmanager* actors) {
  if (g_lpKezo) ObjectSound::PlaceSource(m_nSource, Pixel(g_lpKezo->dX), Pixel(g_lpKezo->dY));
  // StandOn recorded this owner in the last tick's Settle or Roll. It is used once and cleared,
  // and this tick's probes find the ground anew. The owner's vertical speed is added, while the
  // cannon's own vy points up and is subtracted.
  if (o_lpRiding) {
    x += o_lpRiding->GetVX();
    y += o_lpRiding->GetVY();
    SparksFollow();
    o_lpRiding = nullptr;
  }
  // The flash plays once and clears its own flag; the sparks below wrap round and keep turning
  // even while the fuse is out.
  if (fFiring && ++nFirePhase >= SpriteFrames(m_lpSprites[kSprFire])) nFirePhase = fFiring = 0;
  if (++nSparksPhase >= SpriteFrames(m_lpSprites[kSprSparks])) nSparksPhase = 0;
  if (fPushed)
    Roll(platforms);
  else
    Settle(platforms);

  Sprite* back = m_lpSprites[kSprBack];
  // Drawn after the motion step, so the picture shows this tick's position. The offsets 0 to 3
  // layer back, sparks, front and flash, and use up the four priorities the manager takes for a
  // cannon.
  if (back) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), back, nAim, 0);
  if (fFuse && m_lpSprites[kSprSparks])
    WpiszSieDoDisplay(nDisplayPriority + 1, Pixel(dSparksX), Pixel(dSparksY), m_lpSprites[kSprSparks], nSparksPhase, 0);
  if (m_lpSprites[kSprFront])
    WpiszSieDoDisplay(nDisplayPriority + 2, Pixel(x), Pixel(y), m_lpSprites[kSprFront], nWheelPhase, 0);
  if (fFiring && m_lpSprites[kSprFire])
    WpiszSieDoDisplay(nDisplayPriority + 3, Pixel(dFireX), Pixel(dFireY), m_lpSprites[kSprFire], nFirePhase, 0);
  // The map entry has the back sprite's shape at the current aim and names this cannon as its
  // owner.
  if (back && actors) actors->write(Pixel(x), Pixel(y), *back, nAim, 0, this, 0);
  return IsOffScreen(back, x, y, kParkMarginX, kParkMarginY) ? kRunParked : 0;
}

int CCannon::WakeUp() {
  nParkCountdown = kParkTicks;
  return nRunPriority;
}

void CCannon::ReturnToLevel() {
  GiveRecordBack(*this, "CCannon::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
}

void CCannon::Silence() { ObjectSound::StopSource(m_nSource); }

// Has to be called after every change of position or aim, or the sparks are drawn at the old
// place.
void CCannon::SparksFollow() {
  dSparksX = x + tabSparksPoint[nAim][0];
  dSparksY = y + tabSparksPoint[nAim][1];
}

int CCannon::FrontFrames() const { return SpriteFrames(m_lpSprites[kSprFront]); }
