/*
 * Decides when the worm is built and places it from its whole ring of linked records. WantsBuild
 * tests the record being built against the build band, whichever member of the ring it is. Place
 * then has WalkRing follow the links to count the members and find the worm's own record, and
 * initialises the instance of that record, not the one passed in.
 */
#include "bosses/boss_warm_manager.h"

#include "base/globals.h"
#include "hero/kezo.h"
#include "vidrane/level.h"

namespace {

constexpr const char* kWarmSprites[][2] = {
    {"BossWarmSprShowLeft", "sprBossWarmShowL"},       {"BossWarmSprShowRight", "sprBossWarmShowR"},
    {"BossWarmSprHideLeft", "sprBossWarmHideL"},       {"BossWarmSprHideRight", "sprBossWarmHideR"},
    {"BossWarmSprAttackLeft", "sprBossWarmAttackL"},   {"BossWarmSprAttackRight", "sprBossWarmAttackR"},
    {"BossWarmSprWounderLeft", "sprBossWarmWounderL"}, {"BossWarmSprWounderRight", "sprBossWarmWounderR"},
    {"BossWarmSprDieLeft", "sprBossWarmDieL"},         {"BossWarmSprDieRight", "sprBossWarmDieR"},
    {"BossWarmSprFishLeft", "sprBossWarmFishL"},       {"BossWarmSprFishRight", "sprBossWarmFishR"},
};

// The show, hide and die sounds come from one file under three labels.
constexpr const char* kWarmSounds[][2] = {
    {"BossWarmSndDie", "Snd26"},      {"BossWarmSndShow", "Snd26"}, {"BossWarmSndHide", "Snd26"},
    {"BossWarmSndWounder", "Snd28"},  {"BossWarmSndAtak", "Snd27"}, {"SndBossDefeated", "sndBossDefeated"},
};

}  // namespace

void CBossWarmManager::LoadShared() {
  for (const auto& sprite : kWarmSprites) m_spriteLabels.Load(sprite[0], sprite[1]);
  for (const auto& sound : kWarmSounds) m_sounds.Load(sound[0], sound[1]);
}

int CBossWarmManager::WantsBuild(CBossWarm&) {
  const Lobject* record = Buildable::bo;
  if (!record) return 0;
  // The band is measured with the sprite that faces the hero; without a hero the left one is used.
  const bool heroLeft = !g_lpKezo || g_lpKezo->dX <= record->x;
  Sprite* band = m_spriteLabels.Get(heroLeft ? "BossWarmSprShowLeft" : "BossWarmSprShowRight");
  return CTheGame::IsInBuildBand(band, record->x, record->y, 0, 270.0, 150.0, 10.0, 10.0);
}

CBossWarmManager::Ring CBossWarmManager::WalkRing(const Lobject& built, int builtNumber) {
  Ring ring;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level) {
    ring.complete = 0;
    return ring;
  }
  // The walk starts one link on and ends at the built record. For A to B to C to A, built from A,
  // it visits B, C and A and returns a count of 3; a record linked to itself gives 1.
  int n = built.link;
  for (;;) {
    const Lobject* member = Record(n, "BossWarmManager");
    const Lobject* next = member ? Record(member->link, "BossWarmManager") : nullptr;
    if (!next) {
      ring.complete = 0;
      return ring;
    }
    ++ring.count;
    // The member with bit 0 clear is the worm's own record. It is known by the link that leads to
    // it, so the member before it supplies the number.
    if (!(next->status & 1)) ring.worm = member->link;
    // One inactive member is enough to keep the worm from being placed, though the walk still goes
    // on.
    if (!next->is_active()) ring.complete = 0;
    // The end is recognised by position, not by number, so the places of a ring have to differ.
    if (member->x == built.x && member->y == built.y) return ring;
    // Links such as A to B to C to B never return to A; the level's record count bounds the walk.
    if (ring.count >= level->size) {
      Fault("ring", "BossWarmManager: the ring of record %d never comes back to it: the worm is not placed",
            builtNumber);
      ring.complete = 0;
      return ring;
    }
    n = member->link;
  }
}

void CBossWarmManager::Place(CBossWarm&, int displayPriority) {
  const Lobject* built = Buildable::bo;
  if (!built) return;
  const Ring ring = WalkRing(*built, Buildable::bo_num);
  if (!ring.complete) return;
  if (ring.worm == 0) {
    Fault("num", "uwaga zerowy element w tablicy BossWarmManager");
    return;
  }
  CBossWarm* worm = Instance(IndexOf(ring.worm));
  if (!worm) {
    Fault("num", "BossWarmManager: the worm's record %d is no worm: not placed", ring.worm);
    return;
  }
  // The worm starts at the place being built, while its list of places starts at its own record.
  worm->Init(ring.worm, built->x, built->y, ring.count, displayPriority, &m_spriteLabels, &m_sounds);
}
