/*
 * Animates rotators directly in their level records, with no object for each. The record holds the
 * frame, the running and back bits in param, and the wait counter in user.short1. For a record
 * being built, builder lets ShouldStart end a pause, lets Step move the frame, and then writes the
 * result into the actor and platform maps. Run advances the tick counter that the rotators share,
 * so Init must enter the manager in the run list.
 */
#include "objects/rotator_manager.h"

#include <cstdio>

#include "base/game_random.h"
#include "base/ini_bounds.h"
#include "base/sprite_frames.h"
#include "korvel_Ini.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

// These two bits of param sit above the mode in bits 0 to 7 and the speed index in bits 8 to 11;
// the three flags after them belong to status.
constexpr int kBackBit = 0x1000;
constexpr int kRunningBit = 0x2000;
constexpr int kHarmful = 0x1;
constexpr int kSolid = 0x2;
constexpr int kRandomStart = 0x4;

// The shipped ticks per animation step. A speed divides the tick count, so it is at least 1;
// a step every thousand ticks already stands still.
constexpr int kShippedRotatorSpeeds[CRotatorManager::kSpeeds] = {1,  2,  3,  4,  5,  6,  7,  8,
                                                                 10, 12, 14, 16, 20, 25, 30, 35};
constexpr long kMaxRotatorSpeed = 1000;

}  // namespace

CRotatorManager::CRotatorManager(Level* level) : CObjectManager(level, "RotatorManager", {"rotator*"}) {}

CRotatorManager::~CRotatorManager() {
  delete m_lpHarmful;
  m_lpHarmful = nullptr;
  delete m_lpSolid;
  m_lpSolid = nullptr;
}

void CRotatorManager::Init(Cmanager* platforms, Cmanager* actors) {
  qelCIni ini('.', '=', '[', ']');
  const int opened = ini.Open("Rotator.ini");
  if (!opened) Fault("0", "UWAGA! Nie da sie otworzyc pliku:  Rotator.ini");
  for (int i = 0; i < kSpeeds; ++i) {
    char key[4];
    std::snprintf(key, sizeof key, "%d", i);
    // Without the file every rotator steps every tick.
    m_anSpeed[i] = opened ? static_cast<int>(BoundedIniInt(ini, "Rotator.ini", "Rotator.Speed", key,
                                                           kShippedRotatorSpeeds[i], 1, kMaxRotatorSpeed))
                          : 1;
  }
  ini.Close();
  m_lpPlatforms = platforms;
  m_lpActors = actors;
  // The map entries of all rotators share these two owners. The null tests let Init run again
  // without losing the earlier ones.
  if (!m_lpHarmful) m_lpHarmful = new CRotatorOwner;
  if (!m_lpSolid) m_lpSolid = new CShelfKind4096;
  WpiszSieDoRun(0, 0, 0, nullptr, 0, this, 1);
}

// builder sets m_fBuilt and Run clears it, so the count goes on only while rotators are being
// built. After a tick without one it returns to 0, where a step is due at whatever speed.
int CRotatorManager::Run(Cmanager*, Cmanager*) {
  m_nTickCounter = m_fBuilt ? m_nTickCounter + 1 : 0;
  m_fBuilt = 0;
  return 0;
}

// Nibbles 1 to 14 give 10 to 140. The result is at least 1, so ShouldStart can divide by it.
int CRotatorManager::WaitOf(int nibble) {
  if (nibble == 0) return 1;
  if (nibble == 15) return 750;
  return 10 * nibble;
}

void CRotatorManager::Stop(Lobject& record) {
  record.param = static_cast<std::uint16_t>(record.param & ~kRunningBit);
  record.user.short1 = 0;
}

// Forward movement waits by the high nibble of param2, mirrored movement by the low one. In the
// random case a mirrored wait of 1 needs its own test, since a remainder by 1 cannot be 8; the
// other waits are at least 10. Otherwise calls are counted: with a wait of 10, eleven calls raise
// the counter from 0 to 11 and the twelfth starts.
bool CRotatorManager::ShouldStart(Lobject& record, int mirrored) {
  const int waitA = WaitOf((record.param2 >> 4) & 0xf);
  const int waitB = WaitOf(record.param2 & 0xf);
  if (record.status & kRandomStart) {
    const int r = GameRandom();
    if (!mirrored) return r % waitA == 0;
    return waitB == 1 || r % waitB == 8;
  }
  bool start = waitA == 1 && waitB == 1;
  const int wait = mirrored ? waitB : waitA;
  if (record.user.short1 > wait) {
    start = true;
  } else if (record.user.short1 + 1 > 32767) {
    Fault("bo->user.short1 + 1>=0",
          "CRotatorManager - przekrecil sie licznik oczekiwania na wznowienie animacji, mirror = %d", mirrored);
  } else {
    ++record.user.short1;
  }
  return start;
}

// Mode 1 runs forward and stops on returning to frame 0, mode 2 runs backward and stops on
// returning to the last frame. Mode 3 swings: with 3 frames it shows 0, 1, 2, sets the back bit
// and stops there, then after the mirrored wait goes 1, 0 and clears the bit. Mode 4 takes its
// frame from the shared counter, so rotators of equal speed and frame count stay in step.
void CRotatorManager::Step(Lobject& record, int mode, int speed, int mirrored, int frames) {
  const int frame = record.frame;
  int next = frame;
  bool stop = false;
  switch (mode) {
    case 1:
      next = (frame + 1) % frames;
      stop = next == 0;
      break;
    case 2:
      if (frame != 0) {
        next = frame - 1;
      } else {
        next = frames - 1;
        stop = true;
      }
      break;
    case 3:
      if (!mirrored) {
        if (frame < frames - 1) {
          next = frame + 1;
        } else {
          record.param = static_cast<std::uint16_t>(record.param | kBackBit);
          stop = true;
        }
      } else if (frame != 0) {
        next = frame - 1;
      } else {
        record.param = static_cast<std::uint16_t>(record.param & ~kBackBit);
        stop = true;
      }
      break;
    case 4:
      next = static_cast<int>((m_nTickCounter / static_cast<unsigned>(speed)) % static_cast<unsigned>(frames));
      break;
    default:
      return;
  }
  record.frame = static_cast<std::uint16_t>(next);
  if (stop) Stop(record);
  ++Buildable::bo_mustupdate;
}

void CRotatorManager::builder() {
  Lobject* record = Buildable::bo;
  Level* level = Buildable::bo_master;
  if (!record || !level) return;
  const int mode = record->param & 0xff;
  const int speed = Speed((record->param >> 8) & 0xf);
  const int mirrored = (record->param & kBackBit) || mode == 2 ? 1 : 0;
  int running = record->param & kRunningBit ? 1 : 0;
  if (!running && ShouldStart(*record, mirrored)) {
    record->param = static_cast<std::uint16_t>(record->param | kRunningBit);
    running = 1;
    ++Buildable::bo_mustupdate;
  }
  const int frames = SpriteFrames(Buildable::bo_spr);
  // The shared counter decides, not the time since the start: at speed 4, steps fall on ticks 0, 4
  // and 8.
  if (running && m_nTickCounter % static_cast<unsigned>(speed) == 0) Step(*record, mode, speed, mirrored, frames);
  Sprite& sprite = level->sprites.soper(record->sprite);
  // The nibble is one more than the first harmful frame: 4 means from frame 3 on, while 0 and 1
  // both include frame 0.
  const int firstHarmful = ((record->param2 >> 8) & 0xf) - 1;
  if ((record->status & kHarmful) && record->frame >= firstHarmful && m_lpActors && m_lpHarmful)
    m_lpActors->write(record->x, record->y, sprite, record->frame, 0, m_lpHarmful, 0);
  if ((record->status & kSolid) && m_lpPlatforms && m_lpSolid)
    m_lpPlatforms->write(record->x, record->y, sprite, record->frame, 0, m_lpSolid, 0);
  m_fBuilt = 1;
}
