/*
 * Runs the guerrilla, who does not walk but cycles through three states: WaitStep passes to
 * ShootStep when the hero is in range, ShootStep to RepeatStep, and that back to waiting, each at
 * the end of an animation. In a tick, Run carries him along with his ground, steps the clock,
 * looks for ground, then runs the step of the current state and draws him. Kill leads to DeadStep,
 * which throws a last missile, plays an explosion and sets fGone, on which Run parks him.
 */
#include "creatures/native_guerrilla.h"

#include <cmath>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "base/terrain_moves.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/nut_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
// Owners that are no ground to stand on: ropes, camera stops, checkpoints, level ends.
constexpr int kNotGround = 0x400002c;
}  // namespace

CGuerrillaNative::CGuerrillaNative(Level* level) : CNative(level, "GuerrillaNative") {
  nKindFlags = kKindCreature;
  nShotSource = ObjectSound::TakeSource();
}

CGuerrillaNative::~CGuerrillaNative() {
  // Only the second source is given back here; the base destructor, which runs next, releases
  // nSource.
  [[maybe_unused]] const int released = ObjectSound::ReleaseSource(nShotSource);
  qelCHECK_TEXT(released != 0, "nReleaseSourceResult != 0",
                "GuerrillaNative:   BLAD ZWOLNIENIE ZRODLA DZWIEKU WYSTRZAŁÓW!!! ", qelMsgAssertionFailed);
}

void CGuerrillaNative::Init() {
  if (qelCIni* ini = g_lpIniStwory) MyShadowSize = StworyShadowSize(*ini, "GuerrillaNative.Shadow", 50);
}

int CGuerrillaNative::Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites,
                           CSoundLabels* sounds) {
  Place(num, px, py, displayPriority, sprites, sounds);
  lpGround = nullptr;
  fWait = 1;
  fDead = fShoot = fRepeat = fGone = fExploded = 0;
  // The nibble is taken as it is: 2 shows a frame for three ticks, 0 for one.
  nFrameDelay = nFrameWait = ParameterDelay(num);
  nFacing = HeroX() <= x ? 1 : 0;
  // Picks by fWait and nFacing, so both must be set before; the run list entry then gets the
  // chosen sprite.
  ChooseSprite(1);
  WpiszSieDoRun(kRunPriority, px, py, lpSprite, nFrame, this, 0);
  return 0;
}

void CGuerrillaNative::ChooseSprite(int reset) {
  if (reset) nFrame = 0;
  const bool right = nFacing == 0;
  const char* label = nullptr;
  if (fDead)
    label = right ? "GuerrillaSprDieRight" : "GuerrillaSprDieLeft";
  else if (fRepeat)
    label = right ? "GuerrillaSprRepeatRight" : "GuerrillaSprRepeatLeft";
  else if (fWait)
    label = right ? "GuerrillaSprWaitRight" : "GuerrillaSprWaitLeft";
  else if (fShoot)
    label = right ? "GuerrillaSprShootRight" : "GuerrillaSprShootLeft";
  if (!label) {
    // No state: the sprite it had stays.
    qelCHECK_TEXT(false, "0",
                  right ? "GuerrillaNative:   O skąd ja się tu wziąłem - Right!!! "
                        : "GuerrillaNative:   O skąd ja się tu wziąłem - Left!!! ",
                  qelMsgAssertionFailed);
    return;
  }
  if (Sprite* sprite = SpriteOf(label)) lpSprite = sprite;
}

int CGuerrillaNative::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, NativePixel(x), NativePixel(y));
  ObjectSound::PlaceSource(nShotSource, NativePixel(x), NativePixel(y));
  if (lpGround) MoveBy(lpGround->GetVX(), lpGround->GetVY());
  StepClock();
  // A dead guerrilla looks for no new ground but still moves with the last one.
  if (!fDead) GroundStep(platforms);
  if (fDead)
    DeadStep();
  else if (fWait)
    WaitStep();
  else if (fShoot)
    ShootStep();
  else if (fRepeat)
    RepeatStep();
  if (lpSprite) {
    if (!fDead && actors) actors->write(NativePixel(x), NativePixel(y), *lpSprite, DrawnFrame(), 0, this, 0);
    WpiszSieDoDisplay(nDisplayPriority, NativePixel(x), NativePixel(y), lpSprite, DrawnFrame(), 0);
  }
  if (fGone || IsOffScreen(lpSprite, x, y, 270.0, 150.0)) return kRunParked;
  return 0;
}

// There is no gravity here: with no ground at his feet he stays at his height, and lpGround keeps
// its last value.
void CGuerrillaNative::GroundStep(Cmanager* platforms) {
  auto* owner = platforms ? static_cast<CTheGame*>(platforms->check(NativePixel(x), NativePixel(y))) : nullptr;
  if (!owner || (owner->GetFlags() & kNotGround)) return;
  lpGround = owner;
  RestOn(owner, owner->GetFlags(), &x, &y);
}

void CGuerrillaNative::WaitStep() {
  if (FirstTickOf(0) || !AnimationEnded()) return;
  // Facing and range are checked only when a wait animation ends, so a hero who passes through in
  // between goes unnoticed. The facing chosen here holds through the shot and the repeat.
  nFacing = HeroX() <= x ? 1 : 0;
  if (std::fabs(HeroX() - x) < kReachX && std::fabs(HeroY() - y) < kReachY) {
    fWait = 0;
    fShoot = 1;
  }
  ChooseSprite(1);
}

void CGuerrillaNative::ShootStep() {
  if (FirstTickOf(0)) return;
  if (AnimationEnded()) {
    fShoot = 0;
    fRepeat = 1;
    ChooseSprite(1);
    return;
  }
  if (nFrame != kShotFrame || !g_lpNutManager) return;
  // A lob that rises the faster the farther the hero stands.
  const bool right = nFacing == 0;
  const double sx = right ? x + 25.0 : x - 25.0;
  const double svx = right ? 3.0 : -3.0;
  // A hero 180 pixels ahead gives 180 / 45 = 4 upward, with 3 across at any distance. If he has
  // got behind since the wait ended, the value turns negative.
  const double svy = (right ? HeroX() - x : x - HeroX()) / 45.0;
  g_lpNutManager->ShootAt(sx, y - 35.0, svx, svy, 0.0, 0.2, 0.9999, SpriteOf("GuerrillaSprShootMissile"), this,
                          SpriteOf("GuerrillaSprExplMissile"), 0);
}

void CGuerrillaNative::RepeatStep() {
  if (FirstTickOf(0) || !AnimationEnded()) return;
  fRepeat = 0;
  fWait = 1;
  ChooseSprite(1);
}

void CGuerrillaNative::DeadStep() {
  if (FirstTickOf(0)) return;
  if (AnimationEnded()) {
    // The animation ends twice: the first end switches from the dying sprite to the explosion, the
    // second sets fGone.
    if (fExploded) {
      fGone = 1;
      nFrame = FrameCount() - 1;
    } else {
      fExploded = 1;
      nFrame = 0;
      // Without the explosion sprite the dying one plays a second time, and fGone still follows.
      if (Sprite* explosion = SpriteOf("GuerrillaSprExplMissile")) lpSprite = explosion;
    }
    return;
  }
  if (nFrame != kDyingShotFrame || !g_lpNutManager) return;
  // The last missile leaves from behind its centre toward its facing side.
  const bool right = nFacing == 0;
  g_lpNutManager->ShootAt(right ? x - 7.0 : x + 7.0, y - 43.0, right ? 2.5 : -2.5, 5.0, 0.0, 0.05, 0.9999,
                          SpriteOf("GuerrillaSprShootMissile"), this, nullptr, 0);
}

// One blow is enough and its push is ignored. A further call changes nothing, so the dying
// animation does not start over.
int CGuerrillaNative::Kill(double) {
  if (!fDead) {
    vx = vy = 0.0;
    fDead = 1;
    fRepeat = fShoot = fWait = 0;
    ChooseSprite(1);
  }
  return 1;
}

// The strength is not looked at: any hit kills.
int CGuerrillaNative::Hit(double hitVx, double) { return Kill(hitVx); }
