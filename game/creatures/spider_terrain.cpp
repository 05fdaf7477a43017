// The spider's walk over the platform map: feet, head and waist probes 15 pixels to each
// side, walls and ledges that turn it round, sliding kills, water and landing.
#include "creatures/spider.h"
#include "vidrane/cmanager.h"

namespace {

constexpr int kHeadMask = 0x2c;
constexpr int kWaistMask = 0x6c;
constexpr int kPointIgnore = 0x2c;
constexpr double kSideOffset = 15.0;
constexpr double kBounceBack = 0.6666666666666666;
constexpr double kBounce = 0.4;

}  // namespace

// Probes the platform map with the intended step, then corrects position, speed and facing from
// what the probes met. What it stands on is left in lpBelow, and the next call starts by moving
// the spider along with it. A negative vy means falling.
void CSpider::SpiderTerrainMove(Cmanager* platforms, Cmanager* actors) {
  if (lpBelow) {
    MoveBy(lpBelow->GetVX(), lpBelow->GetVY());
    if (!fThrown) fOnGround = 1;
  }
  // At rest it still probes 6 pixels down, so the ground under it is found.
  const double dy = vy == 0.0 ? -6.0 : vy;
  double dx = vx;
  double dyLeft = dy, dyRight = dy;
  double px = x - 3.0, py = y;
  CTheGame* footLeft = ProbeMove(&px, &py, &dx, &dyLeft, platforms, kHeadMask, 1.0);
  px = x + 3.0;
  CTheGame* footRight = ProbeMove(&px, &py, &dx, &dyRight, platforms, kHeadMask, 1.0);
  CTheGame* point = platforms ? static_cast<CTheGame*>(platforms->check(Pixel(x), Pixel(y))) : nullptr;
  if (point && (point->GetFlags() & kPointIgnore)) point = nullptr;
  // The feet are 6 pixels apart, so their difference is the slope: diff 2 at vx 3 lifts it by 1
  // pixel. A difference of 6 or more is not taken as a slope.
  const double diff = dyRight - dyLeft;
  double L = vy;
  if (diff == 0.0)
    L = dyLeft;
  else if (diff > -6.0 && diff < 6.0 && vx != 0.0)
    y -= diff * vx / 6.0;
  lpBelow = nullptr;
  px = x - kSideOffset;
  py = y - 15.0;
  CTheGame* headLeft = ProbeMove(&px, &py, &dx, &L, platforms, kHeadMask, 1.0);
  px = x + kSideOffset;
  CTheGame* headRight = ProbeMove(&px, &py, &dx, &L, platforms, kHeadMask, 1.0);
  px = x - kSideOffset;
  py = y - 10.0;
  CTheGame* waistLeft = ProbeMove(&px, &py, &dx, &L, platforms, kWaistMask, 1.0);
  px = x + kSideOffset;
  CTheGame* waistRight = ProbeMove(&px, &py, &dx, &L, platforms, kWaistMask, 1.0);
  if (footLeft) lpBelow = footLeft;
  // With both feet supported, the right one's platform wins.
  if (footRight) lpBelow = footRight;
  const int belowKind = lpBelow ? lpBelow->GetFlags() : 0;

  // A stunned spider still sliding kills what it overlaps. The first success kills the spider too;
  // the flag keeps that from being repeated while the loop goes on to further victims.
  if (fStunned && vx != 0.0 && actors && lpSprite) {
    bool killed = false;
    for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *lpSprite, Frame(), 0); owner && *owner; ++owner) {
      auto* other = static_cast<CTheGame*>(*owner);
      if (other == this) continue;
      if (other->Kill(-vx) && !killed) {
        killed = true;
        fStunned = 0;
        fDead = 1;
        nFrame = 0;
        fAttacking = 0;
        vx *= kBounceBack;  // it flies on the way it came
      }
    }
  }

  const bool rightBlocked = waistRight || headRight;
  const bool leftBlocked = !rightBlocked && (waistLeft || headLeft);
  if (rightBlocked || leftBlocked) {
    // A stunned spider rebounds, vx 3 becoming -2; otherwise it stops and, if alive, faces away
    // from the wall.
    if (fStunned)
      vx *= -kBounceBack;
    else
      vx = 0.0;
    x += dx;
    if (!fStunned && !fDead) fFaceLeft = rightBlocked ? 1 : 0;
  } else if (!fDead) {
    // A ledge ahead: it stops and turns round, whatever it was doing.
    if (fFaceLeft && footRight && !footLeft) {
      vx = 0.0;
      fFaceLeft = 0;
    } else if (!fFaceLeft && footLeft && !footRight) {
      vx = 0.0;
      fFaceLeft = 1;
    }
  }
  if (lpBelow && (belowKind & kKindCarrier)) SplitPosition(lpBelow, &x, &y);
  if (lpBelow && (belowKind & kKindSteppedOn)) lpBelow->OnSteppedOn();
  if (lpBelow && (belowKind & kKindAnimatedShelf)) {
    y += 0.3;
    vx *= fStunned ? 0.8333333333333334 : 0.5882352941176471;
    CTheGame* head = headRight ? headRight : headLeft;
    if (head && head->GetFlags() != 0) {
      fDrowning = 1;
      fAttacking = 0;
    }
    // Otherwise the climb at the end would lift it back out of the shelf it is sinking into.
    point = nullptr;
  }
  if (footLeft || footRight) {
    if (!fThrown) fOnGround = 1;
    if (vy < 0.0) {
      if (fStunned) {
        dBounce = vy * -kBounce;
        // A landing at -5 gives a bounce of 2. With gravity 1, a landing at -2.5 gives 1.0, below
        // 1.1, so the bouncing ends with a thud.
        if (dBounce > -1.1 * dGravity && dBounce < 1.1 * dGravity) {
          dBounce = 0.0;
          PlayLegs(GroundLabel());
        }
      }
      vy = L;
      fThrown = 0;
    }
    if (point && vy <= 0.0)
      for (int guard = 0; guard < 64 && platforms->check(Pixel(x), Pixel(y - 4.0)); ++guard) y -= 1.0;
  }
}
