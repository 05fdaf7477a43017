// CRotatorManager: the rotators ("rotator*" records), animated level sprites with no game
// objects. Every build steps the record's frame by its mode and speed, starts and stops
// the animation with waits, and writes the frame into the actor map under a harmful owner
// (during the dangerous frames) and into the platform map under a solid owner, as the
// record asks. All of a rotator's state lives in its record:
//   parameter word: bits 0-7 mode (1 forward turn, 2 backward turn, 3 forward and back,
//     4 continuous), 8-11 speed index, 12 on the way back (mode 3), 13 running;
//   state word: bit 0 harmful, bit 1 solid, bit 2 random start;
//   second parameter word: bits 0-3 wait on the way back, 4-7 wait, 8-11 first harmful
//     frame + 1; user word 1: builds counted while waiting.
// Speeds ("Rotator.ini" [Rotator.Speed] "0" .. "15") are counted ticks per step.
#pragma once
#include "base/object_manager.h"
#include "base/shelf_owners.h"

// The owner of harmful rotator frames in the actor map.
class CRotatorOwner : public CShelfOwner {
 public:
  CRotatorOwner() : CShelfOwner(kKindHarms) {}
};

class CRotatorManager : public CObjectManager {
 public:
  static constexpr int kSpeeds = 16;

  explicit CRotatorManager(Level* level);
  ~CRotatorManager() override;
  // Each level start: reads the speeds, keeps the maps, creates the two owners once and
  // enters the run list as a permanent entry.
  void Init(Cmanager* platforms, Cmanager* actors);
  using CObjectManager::Init;
  // Counts the ticks in which rotators were built without a break.
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void builder() override;

  // The wait in builds that a wait nibble gives.
  static int WaitOf(int nibble);
  int Speed(int index) const { return m_anSpeed[index & 0xf]; }
  unsigned TickCounter() const { return m_nTickCounter; }
  CTheGame* HarmfulOwner() const { return m_lpHarmful; }
  CTheGame* SolidOwner() const { return m_lpSolid; }

 private:
  // Whether a waiting rotator starts at this build; counts the wait.
  bool ShouldStart(Lobject& record, int mirrored);
  // One animation step by the mode; a turn's end stops the rotator.
  void Step(Lobject& record, int mode, int speed, int mirrored, int frames);
  static void Stop(Lobject& record);

  int m_anSpeed[kSpeeds] = {};
  Cmanager* m_lpPlatforms = nullptr;
  Cmanager* m_lpActors = nullptr;
  CRotatorOwner* m_lpHarmful = nullptr;
  CShelfKind4096* m_lpSolid = nullptr;
  unsigned m_nTickCounter = 0;
  int m_fBuilt = 0;
};
