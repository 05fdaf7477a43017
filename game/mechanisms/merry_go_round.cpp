/*
 * Carries a platform round a circle whose centre and radius come from two linked records. Init has
 * ReadRing fetch that geometry, then places the platform at the angle AngleNow derives from the
 * global tick counter. Each Run looks the angle up again and moves by the difference between the
 * old and new points, which also serves as the platform's speed. ReturnToLevel drops the sprite
 * and makes the ring's records active again.
 */
#include "mechanisms/merry_go_round.h"

#include <cmath>

#include "base/globals.h"
#include "base/level_records.h"
#include "base/object_manager.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {
constexpr double kRadiansPerDegree = 0.017453292519444445;
constexpr double kDegreesPerRadian = 57.29577951471995;
}  // namespace

// The tables hold one entry per whole degree, so any index into them must stay within 0 to 359.
CMerryGoRound::CMerryGoRound(Level* level) {
  lpLevel = level;
  for (int a = 0; a < kDegrees; ++a) {
    m_dSin[a] = std::sin(a * kRadiansPerDegree);
    m_dCos[a] = std::cos(a * kRadiansPerDegree);
  }
}

// Follows the links from record n, which may be either member, and accepts only a ring of one
// platform and one centre marker. Platform, marker, platform again gives visited = 2; a record
// linked to itself stops at 1 and a longer ring at 3, and both are refused. Fields may already be
// changed when it returns 0.
int CMerryGoRound::ReadRing(int n) {
  Level* level = lpLevel;
  Lobject* start = level_records::At(level, n, "CMerryGoRound::Init");
  if (!start) return 0;
  m_lpSprMerryGoRound = nullptr;
  int visited = 0;
  int current = n;
  double px = 0.0, py = 0.0;
  bool centre = false;
  for (;;) {
    Lobject* object = level_records::At(level, current, "CMerryGoRound::Init");
    if (!object) return 0;
    ++visited;
    if (object->link == 0) {
      CObjectManager::Fault("object->link>0", "CMerryGoRound::Init:  UWAGA!!!   niezlinkowana karuzela  (x=%d,y=%d)  !!!",
                            start->x, start->y);
      return 0;
    }
    // Bit 0 of the status marks the centre; the type is checked as well, so that a stray record
    // cannot become the centre.
    if (object->status & 0x1) {
      if (!level_records::IsType(level, *object, "karuzela_marker")) {
        CObjectManager::Fault("object->type==level->typenum (\"karuzela_marker\")",
                              "CMerryGoRound::Init:  UWAGA!!!   karuzela  (x=%d,y=%d)  nie zostala zlinkowana z markerem karuzeli !!!",
                              start->x, start->y);
        return 0;
      }
      dCentreX = object->x;
      dCentreY = object->y;
      centre = true;
      if (!m_lpSprMarker) m_lpSprMarker = level_records::SpriteOf(level, *object);
    } else if (!m_lpSprMerryGoRound) {
      nFrame = object->frame;
      px = object->x;
      py = object->y;
      // Bits 8 to 11 give the degrees per tick, 0 to 15. A parameter of 0x0300 means 3, a full
      // turn in 120 ticks; 0 leaves the platform standing.
      nSpeedStep = (object->param >> 8) & 0xf;
      fClockwise = (object->status & 0x2) != 0;
      m_lpSprMerryGoRound = level_records::SpriteOf(level, *object);
    }
    const Lobject* next = level_records::At(level, object->link, "CMerryGoRound::Init");
    if (!next) return 0;
    current = object->link;
    // The ring counts as closed when the next record has the start's position, not its number, so
    // platform and marker must not share the same coordinates. The visited limit ends the walk on
    // rings that never come back.
    if ((next->x == start->x && next->y == start->y) || visited > 2) break;
  }
  if (visited != 2 || !centre) {
    CObjectManager::Fault("ileLinkow==2",
                          "CMerryGoRound::Init:  UWAGA!!!   karuzela (x=%d,y=%d):   karuzela moze miec TYLKO jeden link   !!!",
                          start->x, start->y);
    return 0;
  }
  if (!m_lpSprMerryGoRound) {
    CObjectManager::Fault("m_lpSprMerryGoRound", "CMerryGoRound::Init: (x=%d,y=%d) brak platformy karuzeli", start->x,
                          start->y);
    return 0;
  }
  const double dx = px - dCentreX;
  const double dy = py - dCentreY;
  dRadius = std::sqrt(dx * dx + dy * dy);
  // The case dy = 0 is handled apart to avoid dividing by zero. The final adjustments keep the
  // result a valid table index: dx = -40, dy = 0 gives -90 and then 270, while dx = 0, dy = -40
  // gives 180.
  int a0 = 0;
  if (dy != 0.0)
    a0 = static_cast<int>(std::atan(dx / dy) * kDegreesPerRadian);
  else if (dx != 0.0)
    a0 = dx > 0.0 ? 90 : -90;
  if (a0 == 0 && dx == 0.0 && dy < 0.0)
    a0 = 180;
  else if (a0 < 0)
    a0 += 360;
  nStartAngle = a0;
  return 1;
}

// Unsigned arithmetic keeps the remainder non-negative, fit for indexing. With step 3, start angle
// 90 and tick 100, 390 % 360 gives 30; clockwise mirrors that to 359 - 30 = 329, so the index
// falls as time passes.
int CMerryGoRound::AngleNow() const {
  const unsigned int k = (static_cast<unsigned int>(nSpeedStep) * static_cast<unsigned int>(g_nTickCount) +
                          static_cast<unsigned int>(nStartAngle)) %
                         static_cast<unsigned int>(kDegrees);
  return fClockwise ? kDegrees - 1 - static_cast<int>(k) : static_cast<int>(k);
}

// The position and sprite arguments are ignored in favour of the ring. ReadRing must come first,
// because AngleNow needs the step, start angle and direction it fills in. On failure the platform
// is not entered in the run list.
int CMerryGoRound::Init(int n, double, double, int displayPriority, Sprite*) {
  idWLevelu = n;
  MyShadowSize = 60;
  nShadowPhase = 0;
  if (!ReadRing(n)) return 0;
  nKindFlags = kKindCarrier;
  vx = vy = 0.0;
  // Both angles start equal so that the first Run measures its step from the position set here.
  nAngle = nPrevAngle = AngleNow();
  x = dCentreX + dRadius * m_dCos[nAngle];
  y = dCentreY - dRadius * m_dSin[nAngle];
  nDisplayPriority = displayPriority;
  WpiszSieDoRun(4, Pixel(x), Pixel(y), m_lpSprMerryGoRound, nFrame, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpSprMerryGoRound, nFrame, 0);
  return 1;
}

// Successive differences add up to the point on the circle, so the platform stays true to the tick
// counter even after ticks without a Run. At radius 100, going from 0 to 3 degrees gives vx of
// about -0.14 and vy of about -5.23, which is upwards because vy is added to y here.
int CMerryGoRound::Run(Cmanager* platforms, Cmanager*) {
  const int angle = AngleNow();
  vx = dRadius * (m_dCos[angle] - m_dCos[nPrevAngle]);
  vy = dRadius * (m_dSin[nPrevAngle] - m_dSin[angle]);
  nAngle = nPrevAngle = angle;
  x += vx;
  y += vy;
  // ReturnToLevel clears the sprite, and from then on the platform only parks.
  if (!m_lpSprMerryGoRound) return kRunParked;
  if (platforms) platforms->write(Pixel(x), Pixel(y), *m_lpSprMerryGoRound, nFrame, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpSprMerryGoRound, nFrame, 0);
  return IsOffScreen(m_lpSprMerryGoRound, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CMerryGoRound::ReturnToLevel() {
  m_lpSprMerryGoRound = nullptr;
  Level* level = lpLevel;
  const Lobject* start = level_records::At(level, idWLevelu, "CMerryGoRound::ReturnToLevel");
  if (!start) return;
  int current = idWLevelu;
  // The bound by the level's size ends the walk when damaged links form a loop that misses the
  // start.
  for (int visited = 0; visited < level->size; ++visited) {
    Lobject* object = level_records::At(level, current, "CMerryGoRound::ReturnToLevel");
    if (!object) return;
    object->type |= Lobject::type_active;
    level->update(current);
    current = object->link;
    const Lobject* next = level_records::At(level, current, "CMerryGoRound::ReturnToLevel");
    if (!next || (next->x == start->x && next->y == start->y)) return;
  }
}
