// CBossRockPileManager: the manager of the rock-pile boss ("BossRockPile" records) and of
// its level's stalactites ("Stalaktyt" records), numbered together in record order. It
// places either kind when the level builds its record (no build band: a record near the
// view is placed at once), takes the record out of the level's offer itself, and drops
// stalactites at random among those still hanging when the boss lands a jump.
#pragma once
#include "base/instance_pool.h"
#include "base/object_manager.h"

class CBossRockPile;
class CStalactite;

class CBossRockPileManager : public CObjectManager {
 public:
  explicit CBossRockPileManager(Level* level);
  ~CBossRockPileManager() override;

  // The level scan: one boss or stalactite per matching record, with the kind's sprites
  // and sounds loaded only for a level that holds one. Every stalactite starts hanging.
  void Load() override;
  void Unload() override;
  // A record with bit 0 of its state word is a stalactite, placed hanging; any other is
  // the boss, placed waiting.
  void builder() override;
  // Drops n stalactites chosen at random among those still hanging; each falls once a
  // level. With none left the call is reported and the rest of it dropped.
  void FallStalaktyt(int n);

  int HangingCount() const { return nIloscStalaktytow; }
  // The object of record order n (a boss or a stalactite), or null.
  CTheGame* Object(int n) const { return m_objects.At(n); }

 private:
  void DeleteObjects();

  CInstancePool<> m_objects;
  qelCArray<int> m_arrayHanging;  // indexes into m_objects, first nIloscStalaktytow used
  int nIloscStalaktytow = 0;
};
