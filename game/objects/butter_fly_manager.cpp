/*
 * Animates butterflies by editing their level records in place, with no object per butterfly. Run
 * does nothing; the work is in builder, which shifts the position along the current direction,
 * then picks the direction and wing frame that the next build will read back from the record.
 */
#include "objects/butter_fly_manager.h"

#include "base/game_random.h"
#include "base/sprite_frames.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kFlightUp = 1;
constexpr int kFlightDown = 4;
constexpr int kLeft = 8;

// A coordinate wrapped into the level's 0 .. 8191.
std::int32_t Wrap(long long value, int size) { return static_cast<std::int32_t>(((value % size) + size) % size); }

}  // namespace

ButterFlyManager::ButterFlyManager(Level* level) : CObjectManager(level, "ButterFlyManager", {"ButterFly*"}) {}

void ButterFlyManager::EnterRunList(Cmanager* platforms, Cmanager* actors) {
  m_lpPlatforms = platforms;
  m_lpActors = actors;
  WpiszSieDoRun(0, 0, 0, nullptr, 0, this, 1);
}

int ButterFlyManager::Run(Cmanager*, Cmanager*) { return 0; }

// Doubling moves the direction bit one place clockwise; left, 8, becomes 16, whose remainder 0 is
// replaced by 1, up.
int ButterFlyManager::TurnRight(int direction) {
  const int d = (direction * 2) % 16;
  return d == 0 ? 1 : d;
}

int ButterFlyManager::TurnLeft(int direction) {
  const int d = direction / 2;
  return d == 0 ? 8 : d;
}

void ButterFlyManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record) return;
  int direction = record->param & 0xf;
  const int speed = (record->param >> 8) & 0xf;
  // The remainder is halved, so speed 7 gives 0 to 7 and then a step of 0 to 3, while speeds 0 and
  // 1 give no movement.
  const int step = (GameRandom() % (speed + 1)) / 2;
  if (direction == 0)
    Fault("moveVect>0", "ButterFlyManager::builder: UWAGA nie ma poczatkowego kierunku lotu motyla (record %d)",
          Buildable::bo_num);
  if (direction & kFlightUp)
    record->y = Wrap(static_cast<long long>(record->y) - step, Level::max_sy);
  else if (direction & kFlightDown)
    record->y = Wrap(static_cast<long long>(record->y) + step, Level::max_sy);
  else if (direction & kLeft)
    record->x = Wrap(static_cast<long long>(record->x) - step, Level::max_sx);
  else
    record->x = Wrap(static_cast<long long>(record->x) + step, Level::max_sx);
  ++Buildable::bo_mustupdate;

  const int turn = GameRandom() % 20;
  // Of the 20 outcomes, 0 reverses the flight with two right turns, 1 to 4 turn left, 5 to 8 turn
  // right and the other 11 fly straight on.
  if (turn == 0)
    direction = TurnRight(TurnRight(direction));
  else if (turn <= 4)
    direction = TurnLeft(direction);
  else if (turn <= 8)
    direction = TurnRight(direction);
  // Only the low nibble is replaced, so the speed bits survive the turn.
  record->param = static_cast<std::uint16_t>((record->param & ~0xf) | (direction & 0xf));
  const int frames = SpriteFrames(Buildable::bo_spr);
  record->frame = static_cast<std::uint16_t>((record->frame + 1) % frames);
  ++Buildable::bo_mustupdate;
}
