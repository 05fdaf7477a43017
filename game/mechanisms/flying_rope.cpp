/*
 * Holds a rope's placement, its tick and the hero's actions on it. Run writes the segments into
 * the platform map, then takes a free or a hanging step according to fFree, and draws the result.
 * Grab switches to hanging and Release back to free; the pushes leave flags that the hanging step
 * reads and clears. Segment 0 stays at the top point, from which the swing code measures the
 * others.
 */
#include "mechanisms/flying_rope.h"

#include <vidrane/cmanager.h>
#include <vidrane/sprite.h>

#include "base/object_manager.h"
#include "base/record_return.h"
#include "korvel_Diag.h"

namespace {

struct LengthClass {
  int segments;
  double accelFree, accelHang, maxSpeed, startSpeed;
};
// At 3.5 pixels a segment the ropes are 168, 252 and 336 pixels long. No segment count may exceed
// kMaxSegments, the size of tabSegments.
constexpr LengthClass kClassTable[CFlyingRope::kClasses] = {
    {48, 0.75, 0.75, 18.0, 10.0}, {72, 1.0, 1.0, 26.0, 16.0}, {96, 1.4, 1.2, 30.0, 30.0}};

// The top point must stay this far inside the view grown on each side before the rope parks.
constexpr double kParkY = 400.0;
// A pushed rope at rest starts its swing with this share of its top speed.
constexpr double kPushStart = 0.25;


}  // namespace

CFlyingRope::CFlyingRope(Level* level) {
  lpLevel = level;
  MyShadowSize = 30;
  nKindFlags = kKindRopeSegment;
}

CFlyingRope::~CFlyingRope() {
  for (Segment& s : tabSegments) {
    delete s.object;
    s.object = nullptr;
  }
}

// Makes objects for the whole table, because the length is known only at placement. Existing
// objects are kept, so a second call does not leak them. The owner link leads from a segment found
// in the map back to its rope.
void CFlyingRope::Init() {
  for (Segment& s : tabSegments) {
    if (!s.object) s.object = new CTheGame();
    s.object->SetOwner(this);
  }
}

// A length class out of range is clamped: -1 becomes 0 and 5 becomes 2. The hanging values
// dDamping and dHangLimit are not reset here, since Grab sets them before a hanging step can use
// them.
void CFlyingRope::Init(int number, double px, double py, int displayPriority, Sprite* sprite, int lengthClass) {
  const LengthClass& c = kClassTable[lengthClass < 0 ? 0 : (lengthClass >= kClasses ? kClasses - 1 : lengthClass)];
  nSegments = c.segments;
  dAccelFree = c.accelFree;
  dAccelHang = c.accelHang;
  dMaxSpeed = c.maxSpeed;
  dStartSpeed = c.startSpeed;
  dSpeed = dStartSpeed;
  dSwing = 0.0;
  nReversals = fAtRest = 0;
  fMovingRight = fFree = 1;
  fPushLeft = fPushRight = 0;
  idWLevelu = number;
  x = px;
  y = py;
  nDisplayPriority = displayPriority;
  m_lpSprite = sprite;
  // The segments all start at the top point; the first free step spreads them out.
  for (int i = 0; i < nSegments; ++i) {
    Segment& s = tabSegments[i];
    s.x = Pixel(x);
    s.y = Pixel(y);
    s.frame = kMiddleFrame;
    if (!s.object) continue;
    s.object->x = s.object->y = 0.0;
    s.object->vx = s.object->vy = 0.0;
    s.object->nKindFlags = kKindRopeSegment;
  }
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpSprite, kMiddleFrame, this, 0);
}

int CFlyingRope::Run(Cmanager* platforms, Cmanager*) {
  if (!m_lpSprite) return 0;
  // Written before the step, so the map holds the positions of the previous step while the display
  // below shows the new ones.
  if (platforms)
    for (int i = 0; i < nSegments; ++i) {
      const Segment& s = tabSegments[i];
      if (s.object) platforms->write(s.x, s.y, *m_lpSprite, s.frame, 0, s.object, 0);
    }
  if (fFree)
    FreeStep();
  else
    HangingStep();
  // A segment straight below the top draws frame 30 if its index is even and 91 if it is odd.
  for (int i = 0; i < nSegments; ++i) {
    const Segment& s = tabSegments[i];
    if (i % 2 == 0)
      WpiszSieDoDisplay(nDisplayPriority, s.x, s.y, m_lpSprite, s.frame, 0);
    else
      WpiszSieDoDisplay(nDisplayPriority + 10, s.x, s.y, m_lpSprite, s.frame + kOddFrames, 0);
  }
  return IsOffScreen(m_lpSprite, x, y, kParkMarginX, kParkY) ? kRunParked : 0;
}

void CFlyingRope::ReturnToLevel() {
  GiveRecordBack(*this, "CFlyingRope::ReturnToLevel: mam odlozyc na level, a idWLevelu jest rowne zero");
}

int CFlyingRope::Grab(CTheGame* segment) {
  qelCHECK_TEXT(segment != nullptr, "o_lpObj", "There is missed pointer to parent object in flying rope!!!",
                qelMsgAssertionFailed);
  nGrabbed = 0;
  if (segment) {
    int found = -1;
    for (int i = 0; i < nSegments && found < 0; ++i)
      if (tabSegments[i].object == segment) found = i;
    if (found < 0)
      CObjectManager::Fault("o_lpObj", "CFlyingRope::Grab: the segment is not one of the rope's: held at the top");
    else
      nGrabbed = found;
  }
  dDamping = 0.0;
  // The lower the hold, the faster the swing may get: segment 24 of 48 with a top speed of 18
  // gives 9, and the top segment gives 0.
  dHangLimit = nSegments > 0 ? dMaxSpeed * nGrabbed / nSegments : 0.0;
  fFree = 0;
  return nGrabbed;
}

const CFlyingRope::Segment* CFlyingRope::At(int i) const {
  if (i >= 0 && i < kMaxSegments) return &tabSegments[i];
  CObjectManager::Fault("(DWORD)(nPos-m_nFirst)<m_dwSize", "CFlyingRope: segment %d is not in the rope's table", i);
  return nullptr;
}

// For an index outside the table the getters fall back to the top point and the middle frame.
int CFlyingRope::GetSegmentX(int i) const {
  const Segment* s = At(i);
  return s ? s->x : Pixel(x);
}

int CFlyingRope::GetSegmentY(int i) const {
  const Segment* s = At(i);
  return s ? s->y : Pixel(y);
}

int CFlyingRope::GetSegmentPhase(int i) const {
  const Segment* s = At(i);
  return s ? s->frame : kMiddleFrame;
}

// On a moving rope this only leaves a flag for the next hanging step. A rope at rest becomes a
// swinging one again and starts left, at -4.5 for the shortest class.
void CFlyingRope::PushLeft() {
  fPushLeft = 1;
  if (!fAtRest) return;
  SetSegmentKinds(kKindRopeSegment);
  dDamping = 0.0;
  nReversals = fAtRest = 0;
  dSpeed = -kPushStart * dMaxSpeed;
}

void CFlyingRope::PushRight() {
  fPushRight = 1;
  if (!fAtRest) return;
  SetSegmentKinds(kKindRopeSegment);
  dDamping = 0.0;
  nReversals = fAtRest = 0;
  dSpeed = kPushStart * dMaxSpeed;
}

void CFlyingRope::Release() {
  nReversals = 0;
  // A rope at rest needs a new start, 5 to the right for the shortest class; a moving one keeps
  // its speed. The test must come before fAtRest is cleared.
  if (fAtRest) {
    dSpeed = 0.5 * dStartSpeed;
    SetSegmentKinds(kKindRopeSegment);
  }
  fFree = 1;
  fAtRest = 0;
}

// Covers the whole table, beyond nSegments too, and skips entries without an object.
void CFlyingRope::SetSegmentKinds(int kind) {
  for (Segment& s : tabSegments)
    if (s.object) s.object->nKindFlags = kind;
}
