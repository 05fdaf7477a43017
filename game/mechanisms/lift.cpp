/*
 * Turns a ring of linked level records into a table of timed steps and moves a platform along it,
 * or holds a conveyor in place with a belt speed. Init has ReadRing find the lift and size the
 * table, BuildSteps fill it, and PlaceOnPath or PlaceConveyor set the start before the object
 * enters the run list. Run advances nStep and nStepTick over tabSteps up to an entry with zero
 * nFrames. ReturnToLevel gives the ring's records back for a new placement.
 */
#include "mechanisms/lift.h"

#include <cmath>
#include <cstring>

#include "base/globals.h"
#include "base/level_records.h"
#include "base/object_manager.h"
#include "base/sprite_frames.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kMarker = 0x1;
constexpr int kBarrier = 0x2;
constexpr int kNotOnPath = 0x2 | 0x4 | 0x8;  // barrier, lift receiver, lift switch
constexpr int kUnsynchronised = 0x100;
constexpr int kBarrierOffset = 10000000;
constexpr double kViewMarginX = 320.0;
constexpr double kViewMarginY = 200.0;



bool SamePlace(const Lobject& a, const Lobject& b) {
  return a.x == b.x && a.y == b.y && (a.status & 0xf) == (b.status & 0xf);
}

}  // namespace

CLift::CLift(Level* level) {
  lpLevel = level;
  tabBarriers.Construct(kMaxBarriers);
  if (tabBarriers.GetData()) std::memset(tabBarriers.GetData(), 0, sizeof(LiftBarrier) * kMaxBarriers);
}

CLift::~CLift() {
  tabSteps.Destruct();
  tabBarriers.Destruct();
}

// Adds one to *links per hop and takes it back for barriers, receivers and switches. Init passes
// 1, so the result is the path points plus one end entry: a lift, three markers and a barrier give
// 1 + 5 - 1 = 5.
int CLift::ReadRing(int n, int* links, int* members, int* plain, int* unsynchronised, Lobject** lift) {
  Level* level = lpLevel;
  Lobject* r = level_records::At(level, n, "CLift::Init");
  if (!r) return 0;
  if (r->link == 0) {
    *lift = r;
    lpSprite = level_records::SpriteOf(level, *r);
    nFrame = r->frame;
    return 1;
  }
  int current = n;
  for (int visited = 0;; ++visited) {
    // Links can run into a loop that misses the starting record, so the hops are limited to the
    // level's record count.
    if (visited >= level->size) {
      CObjectManager::Fault("object->link>0", "CLift::Init: (x=%d,y=%d) UWAGA!!!   pierscien windy sie nie zamyka !!!", r->x,
                            r->y);
      return 0;
    }
    Lobject& member = level->objects[current];
    if (member.status & kMarker) {
      if (!lpMarkerSprite) lpMarkerSprite = level_records::SpriteOf(level, member);
    } else if (member.status & kBarrier) {
      if (nIloscBarierek < kMaxBarriers) {
        tabBarriers[nIloscBarierek] = LiftBarrier{level_records::SpriteOf(level, member), member.x, member.y};
        ++nIloscBarierek;
      }
      if (nIloscBarierek >= kMaxBarriers)
        CObjectManager::Fault("nIloscBarierek<5",
                              "CLift::Init:  UWAGA!!!   ilosc linkow barierek przekroczyla maksymalna wielkosc!!!");
      --*links;
    } else if (member.status & kNotOnPath) {
      *plain = 0;
      --*links;
    } else {
      *lift = &member;
      lpSprite = level_records::SpriteOf(level, member);
      // Bits 8 to 11 of param: 0x0400 gives 4. Init refuses 0 for a lift, as BuildSteps divides by
      // it.
      dSpeed = (member.param >> 8) & 0xf;
      *unsynchronised = (member.status & kUnsynchronised) != 0;
      nFrame = member.frame;
    }
    Lobject* next = level_records::At(level, member.link, "CLift::Init");
    if (!next) return 0;
    if (next->link == 0) {
      CObjectManager::Fault("object->link>0", "CLift::Init: (x=%d,y=%d) UWAGA!!!   niezlinkowana winda    !!!", next->x,
                            next->y);
      return 0;
    }
    ++*links;
    ++*members;
    current = member.link;
    if (SamePlace(*next, *r)) break;
  }
  if (*links <= 0) {
    CObjectManager::Fault("ileLinkow>0",
                          "CLift::Init: (x=%d,y=%d) UWAGA!!!   ilosc linkow == zero (grozi dzielenie przez zero)!!!", r->x,
                          r->y);
    return 0;
  }
  return 1;
}

// Follows the links from the lift round to the lift again, so the last step closes the ring.
// Returns the ticks of all steps together, 0 for no path.
int CLift::BuildSteps(Lobject& lift, int members) {
  Level* level = lpLevel;
  int previousX = lift.x, previousY = lift.y;
  unsigned int total = 0;
  int i = 0;
  const int entries = static_cast<int>(tabSteps.GetSize());
  int current = static_cast<int>(&lift - level->objects);
  for (int walked = 0; walked < members; ++walked) {
    Lobject* q = level_records::At(level, level->objects[current].link, "CLift::Init");
    if (!q) return 0;
    current = level->objects[current].link;
    if (q->status & kNotOnPath) continue;
    // The last entry stays zero from Init's memset and marks the end.
    if (i >= entries - 1) break;
    const double dx = q->x - previousX;
    const double dy = q->y - previousY;
    // The added 1.0 gives even two coinciding points a step of one tick, which cannot be taken for
    // the end mark. A distance of 90 at speed 4 gives d = 23.5, nFrames = 23 and about 3.83 per
    // tick; that covers some 88.1, and Run makes up the rest.
    const double d = std::sqrt(dx * dx + dy * dy) / dSpeed + 1.0;
    LiftStep& step = tabSteps[i];
    step.nFrames = static_cast<unsigned int>(d);
    step.dVX = dx / d;
    step.dVY = dy / d;
    step.nStartX = previousX;
    step.nStartY = previousY;
    total += step.nFrames;
    ++i;
    previousX = q->x;
    previousY = q->y;
  }
  return static_cast<int>(total);
}

// Takes the tick counter modulo the whole round and subtracts the finished steps. With steps of 26
// and 10 ticks and the counter at 100, t is 100 % 36 = 28, so the lift starts 2 ticks into step 1.
// An unsynchronised lift starts at step 0.
void CLift::PlaceOnPath(int unsynchronised) {
  unsigned int total = 0;
  const int entries = static_cast<int>(tabSteps.GetSize());
  for (int i = 0; i < entries && tabSteps[i].nFrames; ++i) total += tabSteps[i].nFrames;
  nStep = 0;
  unsigned int t = 0;
  if (!unsynchronised && total > 0) {
    t = static_cast<unsigned int>(g_nTickCount) % total;
    // A t equal to nFrames stays in this step; the next Run counts past it and lands on the next
    // point.
    while (nStep + 1 < entries && tabSteps[nStep].nFrames < t) {
      t -= tabSteps[nStep].nFrames;
      ++nStep;
    }
  }
  nStepTick = static_cast<int>(t);
  nKindFlags = kKindCarrier;
  const LiftStep& step = tabSteps[nStep];
  x = step.nStartX;
  y = step.nStartY;
  // Run loads a step's speed only at tick 0, so a start in mid-step needs it set here.
  vx = step.dVX;
  vy = step.dVY;
  for (unsigned int k = 0; k < t; ++k) {
    x += vx;
    y += vy;
  }
}

// The type_variant bit selects which byte of param2 holds the two 4-bit factors and makes the y
// speed negative. Without it, param2 = 0x32 and a nonzero frame give 3 * 1.95 = 5.85 across and 2
// * 0.47 = 0.94 in y.
void CLift::PlaceConveyor(const Lobject& record) {
  nKindFlags = kKindShelf1;
  const int w = record.param2;
  const bool wide = (record.type & Lobject::type_variant) != 0;
  const int across = wide ? (w >> 12) & 0xf : (w >> 4) & 0xf;
  const int rise = wide ? (w >> 8) & 0xf : w & 0xf;
  fBeltRight = record.frame != 0;
  dBeltVX = (fBeltRight ? 1.0 : -1.0) * across * 1.95;
  dBeltVY = (wide ? -1.0 : 1.0) * rise * 0.47;
  x = record.x;
  y = record.y;
  vx = dBeltVX;
  vy = dBeltVY;
  nFrame = static_cast<int>(static_cast<unsigned int>(g_nTickCount) % static_cast<unsigned int>(SpriteFrames(lpSprite)));
}

int CLift::Init(int n, double, double, int displayPriority) {
  MyShadowSize = nShadowPhase = 0;
  idWLevelu = n;
  nBarrierFrame = 0;
  nIloscBarierek = 0;
  lpMarkerSprite = nullptr;
  Level* level = lpLevel;
  Lobject* r = level_records::At(level, n, "CLift::Init");
  if (!r) return 0;
  fConveyor = level_records::IsType(level, *r, "Tasmociag_plaski") || level_records::IsType(level, *r, "Tasmociag_skosny");
  if (!fConveyor) fBeltRight = 0;
  int links = 1, members = 0, plain = 1, unsynchronised = 0;
  Lobject* lift = nullptr;
  if (!ReadRing(n, &links, &members, &plain, &unsynchronised, &lift)) return 0;
  if (!lift) {
    CObjectManager::Fault("num", "CLift::Init: (x=%d,y=%d) UWAGA!!!   w pierscieniu nie ma windy  !!!", r->x, r->y);
    return 0;
  }
  if (!fConveyor && dSpeed <= 0.0) {
    CObjectManager::Fault("dSpeed>0", "CLift::Init: (x=%d,y=%d) UWAGA!!!   predkosc windy == 0  !!!", lift->x, lift->y);
    return 0;
  }
  tabSteps.Construct(static_cast<DWORD>(links));
  if (!tabSteps.GetData()) return 0;
  std::memset(tabSteps.GetData(), 0, sizeof(LiftStep) * static_cast<std::size_t>(links));
  fRunning = lift->user_signed1();
  if (!fConveyor && BuildSteps(*lift, members) <= 0) {
    CObjectManager::Fault("ileLinkow>0", "CLift::Init: (x=%d,y=%d) UWAGA!!!   winda bez drogi  !!!", lift->x, lift->y);
    return 0;
  }
  if (fConveyor) {
    nStep = nStepTick = 0;
    PlaceConveyor(*r);
  } else {
    PlaceOnPath(unsynchronised);
  }
  for (int i = 0; i < nIloscBarierek; ++i) {
    tabBarriers[i].nDX -= tabSteps[0].nStartX;
    tabBarriers[i].nDY -= tabSteps[0].nStartY;
  }
  nDisplayPriority = displayPriority;
  if (plain)
    fRunning = 1;
  else
    vx = vy = 0.0;
  WpiszSieDoRun(4, Pixel(x), Pixel(y), lpSprite, nFrame, this, 0);
  Display();
  return 1;
}

int CLift::AnyPointInView() const {
  Sprite* probe = lpMarkerSprite ? lpMarkerSprite : lpSprite;
  const int entries = static_cast<int>(tabSteps.GetSize());
  // Each step's start while the next entry starts somewhere: the start of the step that
  // closes the ring is left out.
  for (int i = 0; i + 1 < entries && (tabSteps[i + 1].nStartX || tabSteps[i + 1].nStartY); ++i)
    if (!IsOffScreen(probe, tabSteps[i].nStartX, tabSteps[i].nStartY, kViewMarginX, kViewMarginY)) return 1;
  return 0;
}

int CLift::Run(Cmanager* platforms, Cmanager*) {
  if (fRunning) {
    if (!fConveyor) {
      const int entries = static_cast<int>(tabSteps.GetSize());
      if (nStepTick == 0) {
        vx = tabSteps[nStep].dVX;
        vy = tabSteps[nStep].dVY;
      }
      ++nStepTick;
      if (static_cast<unsigned int>(nStepTick) > tabSteps[nStep].nFrames) {
        ++nStep;
        if (nStep >= entries || tabSteps[nStep].nFrames == 0) nStep = 0;
        nStepTick = 0;
        // The move that ends a step is the exact distance left to the next point, so rounding does
        // not build up over the rounds. It goes through vx and vy because riders move by the
        // lift's speed.
        vx = tabSteps[nStep].nStartX - x;
        vy = tabSteps[nStep].nStartY - y;
      }
      x += vx;
      y += vy;
    } else {
      // The belt speed is for riders only; x and y stay as placed.
      vx = dBeltVX;
      vy = dBeltVY;
      const int frames = SpriteFrames(lpSprite);
      if (fBeltRight) {
        if (++nFrame >= frames) nFrame = 0;
      } else if (--nFrame <= 0) {
        nFrame = frames - 1;
      }
    }
  }
  if (platforms && lpSprite) platforms->write(Pixel(x), Pixel(y), *lpSprite, nFrame, 0, this, 0);
  Display();
  ++nBarrierFrame;
  // A path point near the view keeps the lift running even while the platform itself is far away,
  // so that it can travel back in.
  if (!fConveyor && AnyPointInView()) return 0;
  return IsOffScreen(lpSprite, x, y, kViewMarginX, kViewMarginY) ? kRunParked : 0;
}

void CLift::Display() {
  if (!lpSprite) return;
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame, 0);
  for (int i = 0; i < nIloscBarierek; ++i) {
    const LiftBarrier& barrier = tabBarriers[i];
    if (!barrier.lpSprite) continue;
    // Each barrier gets its own priority, and the shared nBarrierFrame is wrapped per sprite
    // because their picture counts can differ.
    WpiszSieDoDisplay(nDisplayPriority + kBarrierOffset + i, barrier.nDX + Pixel(x), barrier.nDY + Pixel(y),
                      barrier.lpSprite, nBarrierFrame % SpriteFrames(barrier.lpSprite), 0);
  }
}

// CLiftManager::RingLift refuses a ring in which a lift, marker or barrier record is inactive, so
// the whole ring must be made active, not just the lift's record. fRunning is saved there for the
// next Init.
void CLift::ReturnToLevel() {
  Level* level = lpLevel;
  Lobject* lift = level_records::At(level, idWLevelu, "CLift::ReturnToLevel");
  if (!lift) return;
  lift->type |= Lobject::type_active;
  lift->set_user_word1(static_cast<std::uint16_t>(fRunning));
  if (lift->link == 0) {
    level->update(idWLevelu);
    return;
  }
  int current = lift->link;
  for (int visited = 0; visited < level->size; ++visited) {
    Lobject* member = level_records::At(level, current, "CLift::ReturnToLevel");
    if (!member) break;
    member->type |= Lobject::type_active;
    level->update(current);
    if (member == lift || (member->x == lift->x && member->y == lift->y && (member->status & 0xf) == 0)) break;
    current = member->link;
  }
}
