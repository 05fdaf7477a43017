// CBossWarmManager: the manager of the worm ("BossWarm" records). A worm's record and the
// records of its other places are linked into a closed ring; the worm's own record has
// bit 0 of its state word clear, the places have it set. The worm is placed, idle, at the
// first member of its ring that comes into the build band while every member is still in
// the level; each member built is taken out of the level's offer.
#pragma once
#include "bosses/boss_manager.h"
#include "bosses/boss_warm.h"

class CBossWarmManager : public CBossManager<CBossWarm> {
 public:
  explicit CBossWarmManager(Level* level) : CBossManager(level, "BossWarm", CBossWarm::kBand) {}

  // The walk along the ring of the record being built: the members counted up to and
  // including the built record, the worm's own record among them (0 when none), and
  // whether every member is still in the level. A ring that does not come back to the
  // built record within the level's record count, or a link to no record, is reported and
  // counts as incomplete.
  struct Ring {
    int count = 0;
    int worm = 0;
    int complete = 1;
  };
  Ring WalkRing(const Lobject& built, int builtNumber);

 protected:
  void LoadShared() override;
  // Only in the band beyond the view, tested on the show sprite that faces the hero.
  int WantsBuild(CBossWarm& boss) override;
  void Place(CBossWarm& boss, int displayPriority) override;
};
