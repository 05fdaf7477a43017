/*
 * Builds a rope from the current record once its top point lies in the build band, and loads the
 * segment sprite the ropes share.
 */
#include "mechanisms/flying_rope_manager.h"

namespace {
constexpr double kBandOuterX = 270.0;
constexpr double kBandOuterY = 350.0;
constexpr double kBandInner = 10.0;
}  // namespace

CFlyingRopeManager::CFlyingRopeManager(Level* level)
    : CPlacedManager(level, "FlyingRopeManager", "FlyingRope", {"FlyingRope*"}) {}

void CFlyingRopeManager::LoadShared() { AddSprite("sprRopeComponent"); }

void CFlyingRopeManager::builder() {
  if (!Buildable::bo || !Buildable::bo_master || SpriteCount() < 1) return;
  const Lobject& record = *Buildable::bo;
  // Tested before BeginPlacement, so a record outside the band takes no rope. The band is given
  // here with the ropes' own margins.
  if (!CTheGame::IsInBuildBand(&Buildable::bo_master->sprites.soper(record.sprite), record.x, record.y, 0,
                               kBandOuterX, kBandOuterY, kBandInner, kBandInner))
    return;
  CFlyingRope* rope = BeginPlacement(nullptr);
  if (!rope) return;
  if (record.frame >= CFlyingRope::kClasses) {
    // No length is defined for it: the record is reported and left out of this level.
    Fault("frame<3", "FlyingRopeManager: record %d asks for rope length %d (0 to 2): not built", Buildable::bo_num,
          record.frame);
    // The refused placement is closed as well; without Init the rope does not enter the run list.
    EndPlacement();
    return;
  }
  // The record's frame picks the length: frame 1 gives 72 segments.
  rope->Init(Buildable::bo_num, record.x, record.y, TakeDisplayPriority(CFlyingRope::kBand), SpriteAt(0),
             record.frame);
  EndPlacement();
}
