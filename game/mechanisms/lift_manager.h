// CLiftManager: the manager of the lifts, conveyors, lift receivers and lift switches of a
// level (one instance per record of those types). Its builder is offered every "winda*"
// and "Tasmociag*" record: a receiver or a switch places itself; any other member of a
// lift's ring (the lift record, a marker, a barrier) places the ring's lift unless a
// member already built it.
#pragma once
#include "base/instance_pool.h"
#include "base/object_manager.h"

class CLift;
class CLiftReceiver;
class CLiftSwitch;

class CLiftManager : public CObjectManager {
 public:
  explicit CLiftManager(Level* level);

  void Load() override;
  void Unload() override;
  void builder() override;

  // The instances of record n, or null when the record is no such object.
  CLift* LiftOf(int n) const;
  CLiftReceiver* ReceiverOf(int n) const;
  CLiftSwitch* SwitchOf(int n) const;

 private:
  // The lift record's number of B's ring, or 0; *blocked when a member is taken.
  int RingLift(const Lobject& built, int* blocked);
  void Place(int displayPriority);

  CInstancePool<> m_pool;
};
