// ReceiverManager: the manager of the receivers and levers. A ring of linked records (one
// start record, then alternating groups of levers and receivers) is placed whole when the
// first of its members comes into view: each lever drives the receiver group after it,
// each receiver the receiver group after the next levers.
#pragma once
#include <vector>

#include "base/instance_pool.h"
#include "base/object_manager.h"

class CReceiver;
class CSwitch;

class ReceiverManager : public CObjectManager {
 public:
  explicit ReceiverManager(Level* level);

  // Once: the display counter and the sounds.
  void Init() override;
  void Load() override;
  void Unload() override;
  void builder() override;

  CReceiver* ReceiverOf(int n) const;
  CSwitch* SwitchOf(int n) const;

 private:
  struct Group {
    int role;  // 'S' a start record, 'L' levers, 'R' receivers
    std::vector<int> records;
  };
  // The members of the built record's ring from its start record on (the start record
  // first), or empty when the ring cannot be built now.
  std::vector<int> Survey(const Lobject& built);
  static std::vector<Group> GroupsOf(const std::vector<int>& ring, Level& level);
  // The receivers of groups[g] as a slave list (at most 10: more are reported).
  void SlavesOf(const std::vector<Group>& groups, std::size_t g, CReceiver** slaves);
  void PlaceRing(const std::vector<int>& ring);

  CInstancePool<> m_pool;
};
