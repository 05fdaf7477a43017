/*
 * Drives a boss through state flags of which one is set at a time. Each tick Run steps the loose
 * leg and the frame clock, lets the handler of the set state act, then draws the knight and writes
 * its body. ChooseSprite rewinds nFrame to 0 and the clock moves on before the next handler looks,
 * so a handler that finds nFrame at 0 knows its animation has wrapped round. Lying is the
 * exception and is timed by nHold.
 */
#include "bosses/boss_glassy_knight.h"

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "objects/key.h"
#include "objects/nut_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kPassedBy = 50.0;     // the hero this far to its right brings it out
constexpr double kStrikeReach = 75.0;  // nearer than this to its right is struck
constexpr double kLegOffsetX = 60.0, kLegOffsetY = 2.0;
constexpr double kLegTolerance = 5.0;
constexpr int kLegFrame = 14;
constexpr int kThrowFrame = 10;
constexpr double kSwordSpeed = 5.0;


}  // namespace

CBossGlassyKnight::CBossGlassyKnight(Level* level) : CBoss(level, "BossGlassyKnight"), lpLeg(new CKey(level)) {}

CBossGlassyKnight::~CBossGlassyKnight() {
  delete lpLeg;
  lpLeg = nullptr;
}

// Without a hero this gives the knight's own x: a waiting knight then goes on waiting, and a
// standing one strikes.
double CBossGlassyKnight::HeroX() const { return g_lpKezo ? g_lpKezo->dX : x; }

void CBossGlassyKnight::ClearStates() {
  // fCollide, fLegLoose and nHold are not states and stay as they are; callers set them where
  // needed.
  fWait = fJumpOut = fStand = fThrow = fGrowSword = 0;
  fFallApart = fLying = fDie = fGetUp = fStrike = 0;
}

void CBossGlassyKnight::Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  PlaceCommon(kKindCreature, displayPriority, sprites, sounds);
  fCollide = 0;
  nHold = 0;
  ClearStates();
  fWait = 1;
  fLegLoose = 0;
  ChooseSprite();
  if (lpLeg)
    lpLeg->SetUp(idWLevelu, Pixel(x), Pixel(y), nDisplayPriority + kLegPriority, SpriteOf("BossGlassyKnightSprNoga"),
                 lpSounds, 0);
  EnterRun();
}

// fLying has no label here and would end in the fault, so FallApart enters it without this call
// and keeps its own sprite.
void CBossGlassyKnight::ChooseSprite() {
  const char* label = nullptr;
  if (fWait)
    label = "BossGlassyKnightSprCzeka";
  else if (fStand)
    label = "BossGlassyKnightSprStoi";
  else if (fJumpOut)
    label = "BossGlassyKnightSprWyskakuje";
  else if (fStrike)
    label = "BossGlassyKnightSprUderza";
  else if (fGrowSword)
    label = "BossGlassyKnightSprRosnieM";
  else if (fThrow)
    label = "BossGlassyKnightSprRzucaM";
  else if (fFallApart)
    label = "BossGlassyKnightSprRozpada";
  else if (fGetUp)
    label = "BossGlassyKnightSprWstajeZ";
  else if (fDie)
    label = "BossGlassyKnightSprUmiera";
  nFrame = 0;
  if (!label) {
    CObjectManager::Fault("0", "BossGlassyKnight:   NIEOKRESLONY STAN!!! ");
    lpSprite = nullptr;
    return;
  }
  lpSprite = SpriteOf(label);
}

void CBossGlassyKnight::StepClock() {
  if (nHold > 0) {
    --nHold;
    return;
  }
  if (++nFrame >= FrameCount()) nFrame = 0;
}

int CBossGlassyKnight::Run(Cmanager* platforms, Cmanager* actors) {
  PlaceSourcesAtHero();
  if (fLegLoose && lpLeg) lpLeg->Step(platforms, actors);
  StepClock();
  if (fWait)
    Wait();
  else if (fJumpOut)
    StandAgain(fJumpOut);
  else if (fStand)
    Stand();
  else if (fThrow)
    Throw();
  else if (fGrowSword)
    StandAgain(fGrowSword);
  else if (fFallApart)
    FallApart();
  else if (fLying)
    Lying();
  else if (fDie)
    Die();
  else if (fGetUp)
    StandAgain(fGetUp);
  else if (fStrike)
    StandAgain(fStrike);
  Display();
  if (fCollide) WriteBody(actors);
  LockCamera(kCameraOffset, kCameraRange);
  return 0;
}

void CBossGlassyKnight::Wait() {
  if (x + kPassedBy >= HeroX()) return;
  fWait = 0;
  fCollide = 1;
  fJumpOut = 1;
  PlayOn(nSourceLegs, "sndBossGlassyKnightWyskok");
  ChooseSprite();
}

void CBossGlassyKnight::StandAgain(int& from) {
  if (nFrame != 0) return;
  from = 0;
  fStand = 1;
  PlayOn(nSourceArmour, "sndBossGlassyKnightStoi");
  ChooseSprite();
}

void CBossGlassyKnight::Stand() {
  if (nFrame != 0) return;
  fStand = 0;
  // At x = 1000 a hero at 1075 is struck and one at 1076 draws a throw; a hero anywhere to the
  // left is struck too.
  if (HeroX() <= x + kStrikeReach) {
    fStrike = 1;
    PlayOn(nSourceMouth, "sndBossGlassyKnightUderza");
  } else {
    fThrow = 1;
    PlayOn(nSourceMouth, "sndBossGlassyKnightRzucaMieczem");
  }
  ChooseSprite();
}

void CBossGlassyKnight::Throw() {
  if (nFrame == kThrowFrame) ThrowSword();
  if (nFrame != 0) return;
  fThrow = 0;
  fGrowSword = 1;
  PlayOn(nSourceLegs, "sndBossGlassyKnightRosnieMiecz");
  ChooseSprite();
}

void CBossGlassyKnight::ThrowSword() {
  if (!g_lpNutManager) return;
  const double hx = HeroX();
  const double hy = g_lpKezo ? g_lpKezo->dY : y;
  g_lpNutManager->ShootAt(x + 30.0, y - 110.0, hx + 30.0, hy - 10.0, kSwordSpeed, 0.0, 1.0,
                          SpriteOf("BossGlassyKnightSprMiecz"), this, nullptr, 0);
}

void CBossGlassyKnight::FallApart() {
  // The spot is stored apart from the leg, because the leg may have been moved by the time Lying
  // compares the two.
  if (nFrame == kLegFrame && lpLeg) {
    dLegRestX = x + kLegOffsetX;
    dLegRestY = y + kLegOffsetY;
    lpLeg->x = dLegRestX;
    lpLeg->y = dLegRestY;
    fLegLoose = 1;
  }
  if (nFrame != 0) return;
  fCollide = 0;
  // StepClock counts this down before Lying looks, so the knight gets up on the 150th tick after
  // this one.
  nHold = kLyingTicks;
  fFallApart = 0;
  fLying = 1;
  // The wrap has just put nFrame at 0; the held picture must be the last frame of the fall.
  nFrame = FrameCount() - 1;
}

void CBossGlassyKnight::Lying() {
  if (nHold != 0) return;
  fLying = 0;
  // A missing leg gets an x right on the edge of the tolerance, which the strict test below
  // rejects, so the knight dies.
  const double legX = lpLeg ? lpLeg->x : dLegRestX + kLegTolerance;
  // Only x is compared. With the rest at 1060 a leg at 1056 is put back on, while one at 1055 or
  // 1065 is too far off.
  if (!(legX > dLegRestX - kLegTolerance && legX < dLegRestX + kLegTolerance)) {
    fDie = 1;
    PlayOn(nSourceLegs, "sndBossGlassyKnightWstajeBezNogi");
  } else {
    PlayOn(nSourceLegs, "sndBossGlassyKnightWstajeZNoga");
    fGetUp = 1;
    fLegLoose = 0;
  }
  fCollide = 1;
  ChooseSprite();
}

void CBossGlassyKnight::Die() {
  if (nFrame != 0) return;
  fCollide = 0;
  // Shows the last frame and makes the next clock step wrap to 0, so DefeatedFlow is called again
  // on each later Run.
  nFrame = FrameCount() - 1;
  DefeatedFlow("SndBossDefeated", 0);
}

int CBossGlassyKnight::Kill(double) {
  if (!fGrowSword) return 0;
  // fCollide stays set, so the body remains in the actor map until the fall ends.
  ClearStates();
  fFallApart = 1;
  PlayOn(nSourceMouth, "sndBossGlassyKnightRozpadBossa");
  ChooseSprite();
  return 1;
}

int CBossGlassyKnight::Hit(double hitVx, double) { return Kill(hitVx); }
