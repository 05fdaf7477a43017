/*
 * Runs the dragon's tick and takes the blows against it. Run works out the head's position from
 * nNeckFrame, draws and writes both parts, and only then advances the neck and lets the recoil or
 * one state act, so their changes show on the next tick. Kill and Hit just set flags and play
 * sounds; later ticks carry the change through. dSlide shifts the drawn and written parts, while x
 * and the head point stay where they are.
 */
#include "bosses/boss_dragon.h"

#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "bosses/boss_dragon_path.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

// A frame the sprite has: sample sprites with fewer frames than the dragon's clock show
// their last one.
int FrameOf(const Sprite* sprite, int frame) {
  const int last = sprite && sprite->phases > 0 ? sprite->phases - 1 : 0;
  return frame < 0 ? 0 : frame > last ? last : frame;
}

}  // namespace

int CBossDragon::nResumeStep = 1;

CBossDragon::CBossDragon(Level* level) : CBoss(level, "BossDragon") {}

void CBossDragon::Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  // Must come first: it sets the label table SpriteOf reads and clears lpSprite, which is chosen
  // below.
  PlaceCommon(kKindHarms, displayPriority, sprites, sounds);
  fSwing = 1;
  fBurst = fLowered = fLowerStarted = fBottomReached = fHiding = fHidden = 0;
  nNeckStep = 1;
  nNeckFrame = kNeckStart;
  nHeadFrame = nHeadTarget = 0;
  nFireRounds = 0;
  fJawOpen = 0;
  nJawTimer = 0;
  dSlide = 0.0;
  nRecoil = 0;
  nLives = kLives;
  lpSpriteNeck = SpriteOf("BossDragonSprNeck");
  lpSpriteHead = SpriteOf("BossDragonSprHead");
  lpSpriteMissile = SpriteOf("BossDragonSprMissile");
  lpSprite = lpSpriteHead;
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSpriteHead, FrameOf(lpSpriteHead, kNeckStart), this, 0);
}

void CBossDragon::Anchor(double* ax, double* ay) const {
  *ax = *ay = 0.0;
  if (lpSpriteNeck && lpSpriteNeck->phases > 0) {
    *ax = lpSpriteNeck->frame[0].anchor_x;
    *ay = lpSpriteNeck->frame[0].anchor_y;
  }
}

// Path points are at double scale: a point x of 60 with an anchor of 10 and the dragon at 500
// gives 540.
void CBossDragon::HeadPoint(double* hx, double* hy) const {
  double ax = 0.0, ay = 0.0;
  Anchor(&ax, &ay);
  const DragonPathPoint& point = DragonHeadPathPoint(nNeckFrame);
  *hx = 0.5 * point.x + ax + x;
  *hy = 0.5 * point.y + ay + y;
}

int CBossDragon::Run(Cmanager*, Cmanager* actors) {
  // The path has 81 points; the neck may have stepped past either end while a recoil or
  // the sliding ran.
  if (nNeckFrame > kNeckGround) nNeckFrame = kNeckGround;
  if (nNeckFrame < 0) nNeckFrame = 0;
  double hx = 0.0, hy = 0.0;
  HeadPoint(&hx, &hy);
  nHeadY = Pixel(hy);
  nHeadX = Pixel(hx);
  PlaceSourcesAtHero();
  Display();
  if (actors) {
    // Closed-jaw frames are 0 to 16 and open ones follow from 17, so an open jaw at head frame 5
    // draws frame 22.
    if (lpSpriteHead)
      actors->write(Pixel(nHeadX + dSlide), nHeadY, *lpSpriteHead, FrameOf(lpSpriteHead, fJawOpen * kAimFrames + nHeadFrame),
                    0, this, 0);
    if (lpSpriteNeck)
      actors->write(Pixel(x + dSlide), Pixel(y), *lpSpriteNeck, FrameOf(lpSpriteNeck, nNeckFrame), 0, this, 0);
  }
  LockCamera(kCameraOffset, kCameraRange);
  nNeckFrame += nNeckStep;
  // AimHead steps the head itself in this mode, so returning here keeps it from moving twice in a
  // tick.
  if (nRecoil != 0) {
    AimHead(kAimRecoil);
    return 0;
  }
  StepHeadTowardTarget();
  // Order matters: after a lost life the recoil ends by setting fLowered while fHiding is still
  // set, so hiding has to be tested before Lowered.
  if (fSwing)
    Swing();
  else if (fLowered && fHiding)
    Hide();
  else if (fLowered && !fHidden)
    Lowered();
  else if (fHiding)
    Hide();
  else if (fHidden)
    Show();
  return 0;
}

void CBossDragon::Display() {
  if (lpSpriteNeck)
    WpiszSieDoDisplay(nDisplayPriority, Pixel(x + dSlide), Pixel(y), lpSpriteNeck, FrameOf(lpSpriteNeck, nNeckFrame),
                      0);
  if (lpSpriteHead)
    WpiszSieDoDisplay(nDisplayPriority + 1, Pixel(nHeadX + dSlide), nHeadY, lpSpriteHead,
                      FrameOf(lpSpriteHead, fJawOpen * kAimFrames + nHeadFrame), 0);
}

int CBossDragon::Kill(double) {
  if (nRecoil == 0 && !fLowered) {
    fSwing = 0;
    nRecoil = 2;
    fBurst = 0;
    PlayAtHead(nSourceArmour, "BossDragonSndDostal");
  }
  return 1;
}

int CBossDragon::Hit(double knockBackVx, double) {
  // A dragon without lives is defeated already: a further blow must not take it below 0,
  // or its hiding would never ask for the exit again.
  if (!fHiding && fLowered && nLives > 0) {
    --nLives;
    fHiding = 1;
    // fLowered has to be cleared before the Kill below, which ignores a lowered head and would
    // start no recoil.
    fSwing = fBurst = fLowered = fLowerStarted = fBottomReached = fHidden = 0;
    PlayAtHead(nSourceArmour, nLives == 0 ? "BossDragonSndDie" : "BossDragonSndJumpOnHead");
  }
  Kill(knockBackVx);
  return 1;
}

void CBossDragon::PlayAtHead(int source, const char* label) {
  if (lpSounds) lpSounds->Play(label, nHeadX, nHeadY, source);
}
