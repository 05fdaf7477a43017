// CMerryGoRoundManager: the manager of the merry-go-rounds, one instance per platform and
// per centre-marker record. Whichever record of a pair comes into view first places the
// platform; the other then only takes itself out of the level.
#pragma once
#include "base/instance_pool.h"
#include "base/object_manager.h"
#include "mechanisms/merry_go_round.h"

class CMerryGoRoundManager : public CObjectManager {
 public:
  explicit CMerryGoRoundManager(Level* level);

  void Load() override;
  void Unload() override;
  void builder() override;

  CMerryGoRound* InstanceOf(int n) const;

 private:
  // Every record of the built record's ring is still in the level.
  bool RingInLevel(const Lobject& built);

  CInstancePool<> m_pool;
};
