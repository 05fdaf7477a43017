/*
 * Follows three links through the level's records to work out where a creature's missile starts
 * and how fast it flies. The result is filled in as the links are followed, so a break keeps what
 * was read before it.
 */
#include "creatures/shot_ring.h"

#include <cmath>

#include "base/object_manager.h"
#include "vidrane/level.h"

namespace {

constexpr double kEighth = 0.125;

// Record n of the level, or null (reported) when n is not one.
Lobject* Linked(Level* level, int n) {
  // Record 0 counts as no record, so an unset link of 0 ends the ring.
  if (!level || n <= 0 || n >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "a shooting creature's ring links to record %d: no record",
                          n);
    return nullptr;
  }
  return &(*level)[n];
}

}  // namespace

int ReadShotRing(Level* level, int n, double x, double y, const char* unlinkedFormat, SShotRing* ring) {
  *ring = SShotRing{};
  Lobject* self = Linked(level, n);
  Lobject* start = self ? Linked(level, self->link) : nullptr;
  if (!start) return 0;
  ring->sprite = &level->sprites.soper(start->sprite);
  ring->startX = start->x;
  ring->startY = start->y;
  // Truncated before the sign is dropped: 12.6 and -12.6 both give 12.
  ring->offsetX = std::fabs(std::trunc(start->x - x));
  ring->offsetY = std::fabs(std::trunc(start->y - y));
  Lobject* aim = Linked(level, start->link);
  if (!aim) return 0;
  ring->vx = (aim->x - start->x) * kEighth;
  // Level y grows downwards, hence the minus: an aim 40 right of and 16 above the start gives vx 5
  // and vy 2.
  ring->vy = (aim->y - start->y) * -kEighth;
  Lobject* back = Linked(level, aim->link);
  if (!back) return 0;
  const int xAct = back->x, yAct = back->y;
  const int xStart = static_cast<int>(x), yStart = static_cast<int>(y);
  if (!((xAct == xStart) && (yAct == yStart))) {
    CObjectManager::Fault("(xAct == xStart) && (yAct == yStart)", unlinkedFormat, xAct, yAct);
    return 0;
  }
  return 1;
}
