// The throwers of nuts and barrels: when a thrower record's time comes, one volley along
// its ring of target records; a "Killer" record drops one stone and leaves the level.
#include "base/game_random.h"
#include "korvel_Diag.h"
#include "objects/nut.h"
#include "objects/nut_manager.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {
constexpr int kStraight = 0x2;
constexpr int kRandomTiming = 0x4;
}  // namespace

// Two ways of timing share the one counter, and 0 means no throw this tick. The period must be
// above 0 before anything else is tried, since the regular way divides by it.
int NutManager::TimeToThrow(const Lobject& record, int period, int* frameCounter, const char* who) {
  if (period <= 0) {
    Fault("speed>0", "%s::builder: UWAGA czestosc rzucania rowna zero", who);
    return 0;
  }
  if (record.status & kRandomTiming) {
    const int r = (record.param2 >> 4) & 0xf;
    // The four bits give the odds in tens of ticks: 3 makes a range of 30, so a throw needs a draw
    // divisible by 30 and a counter already past 30. A setting of 0 makes the range 1, where every
    // draw divides and only the short wait on the counter is left.
    const unsigned range = r ? 10u * static_cast<unsigned>(r) : 1u;
    const unsigned draw = static_cast<unsigned>(GameRandom());
    if (draw % range != 0 || static_cast<unsigned>(*frameCounter) <= range) return 0;
    *frameCounter = 0;
    return 1;
  }
  // The counter is not restarted here: a period of 40 throws at counts 0, 40, 80 and so on, in
  // step for throwers that share the counter and the period.
  return *frameCounter % period == 0 ? 1 : 0;
}

void NutManager::Volley(int period, CSoundLabels* sounds, int barrel, const char* who) {
  Level* level = Buildable::bo_master;
  const Lobject* thrower = Buildable::bo;
  if (!level || !thrower) return;
  const int straight = (thrower->status & kStraight) ? 1 : 0;
  Sprite* sprite = &level->sprites.soper(thrower->sprite);
  const Lobject* target = Record(thrower->link, who);
  // A ring that never comes back is cut after as many steps as the level has records.
  for (int steps = 0; target && steps < level->size; ++steps) {
    if (Buildable::bo_num == 0) {
      Fault("bo_num", "uwaga zerowy element w tablicy %s", who);
      return;
    }
    CNut* nut = NextNut();
    if (!nut) return;
    nut->Launch(Buildable::bo_num, thrower->x, thrower->y, target->x, target->y, period, straight,
                NextDisplayPriority(), sprite, sounds, nullptr, 0, barrel);
    // The thrower's place is compared only after a launch, so the first target is thrown at even
    // when it lies there.
    target = Record(target->link, who);
    if (target && target->x == thrower->x && target->y == thrower->y) break;
  }
}

void NutManager::builder() {
  Level* level = Buildable::bo_master;
  const Lobject* record = Buildable::bo;
  if (!level || !record) return;
  const int period = Speed((record->param >> 8) & 0xf);
  if (!TimeToThrow(*record, period, &m_nFrameCounter, Name())) return;
  if (record->type_number() != level->typenum("Killer")) {
    Volley(period, &m_sounds, 0, Name());
    return;
  }
  if (!Record(Buildable::bo_num, Name())) return;
  if (Buildable::bo_num == 0) {
    Fault("bo_num", "uwaga zerowy element w tablicy %s", Name());
    return;
  }
  CNut* nut = NextNut();
  // Leaving here keeps the record's active bit set, so a Killer is used up only by a stone that
  // was launched.
  if (!nut) return;
  nut->Launch(Buildable::bo_num, record->x, record->y, 0.0, -0.5, 0.0, (record->status & kStraight) ? 1 : 0,
              NextDisplayPriority(), &level->sprites.soper(record->sprite), &m_sounds, nullptr, 1, 0);
  (*level)[Buildable::bo_num].type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
