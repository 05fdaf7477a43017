/*
 * Keeps one pooled object per lift, conveyor, receiver or switch record of the level and places it
 * when one of its records comes up in Buildable. Load makes the objects; builder then passes the
 * current record to Place, which sends receivers and switches to their own Init and uses RingLift
 * to lead other linked records to their ring's lift. The active flag of the records keeps a ring
 * from being placed twice.
 */
#include "mechanisms/lift_manager.h"

#include "base/level_records.h"
#include "mechanisms/lift.h"
#include "mechanisms/lift_receiver.h"
#include "mechanisms/lift_switch.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {

constexpr int kReceiverBit = 0x4;
constexpr int kSwitchBit = 0x8;

}  // namespace

CLiftManager::CLiftManager(Level* level) : CObjectManager(level, "LiftManager", {"winda*", "Tasmociag*"}) {}

void CLiftManager::Unload() { m_pool.Clear(); }

void CLiftManager::Load() {
  m_pool.Clear();
  ScanLevel({"Winda", "tasmociag_plaski", "tasmociag_skosny", "Winda_switch", "Winda_receiver", "Winda_bez_synchr"});
  if (!lpLevel || !m_pool.Make(m_nCount)) return;
  const Lobject* table = tabLevelObjects.GetData();
  for (int i = 0; i + 1 < lpLevel->size && i < static_cast<int>(tabLevelObjects.GetSize()); ++i) {
    const int index = m_aIndexMap[i];
    if (index < 0 || index >= m_nCount) continue;
    if (level_records::IsType(lpLevel, table[i], "winda_receiver")) {
      m_pool.Put(index, new CLiftReceiver(lpLevel));
    } else if (level_records::IsType(lpLevel, table[i], "winda_switch")) {
      m_pool.Put(index, new CLiftSwitch(lpLevel));
    } else {
      auto* lift = new CLift(lpLevel);
      m_pool.Put(index, lift);
      // Base class set-up only; the record is read later, when Place calls CLift::Init.
      lift->CTheGame::Init();
    }
  }
}

// The pool mixes three classes, so the cast gives null for a record of another kind.
CLift* CLiftManager::LiftOf(int n) const { return dynamic_cast<CLift*>(m_pool.At(IndexOf(n))); }
CLiftReceiver* CLiftManager::ReceiverOf(int n) const { return dynamic_cast<CLiftReceiver*>(m_pool.At(IndexOf(n))); }
CLiftSwitch* CLiftManager::SwitchOf(int n) const { return dynamic_cast<CLiftSwitch*>(m_pool.At(IndexOf(n))); }

// Walks from the record after built round to built itself. With lift 12 and markers 13 and 14, an
// offered 13 is followed through 14, 12 and 13, which gives 12.
int CLiftManager::RingLift(const Lobject& built, int* blocked) {
  Level* level = lpLevel;
  int lift = 0;
  int current = built.link;
  for (int visited = 0; visited < level->size; ++visited) {
    const Lobject* member = level_records::At(level, current, Name());
    if (!member) {
      *blocked = 1;
      return 0;
    }
    if ((member->status & 0xf) == 0) lift = current;
    // Receivers and switches are placed on their own and go inactive by that, so they must not
    // block the lift.
    if (!member->is_active() && !(member->status & (kReceiverBit | kSwitchBit))) *blocked = 1;
    if (member->x == built.x && member->y == built.y && member->status == built.status) return lift;
    current = member->link;
  }
  Fault("object->link>0", "CLiftManager::builder:  UWAGA!!!   pierscien windy sie nie zamyka (x=%d,y=%d)  !!!", built.x,
        built.y);
  *blocked = 1;
  return 0;
}

void CLiftManager::Place(int displayPriority) {
  const Lobject& b = *Buildable::bo;
  const int n = Buildable::bo_num;
  const bool conveyor = level_records::IsType(lpLevel, b, "Tasmociag_plaski") ||
                        level_records::IsType(lpLevel, b, "Tasmociag_skosny");
  if (!(b.link > 0 || (b.status & kSwitchBit) || conveyor)) {
    Fault("(bo_link()>0) || L_Switch", "CLiftManager::builder:  UWAGA!!!   niezlinkowana winda lub jej marker (x=%d,y=%d)  !!!",
          b.x, b.y);
    return;
  }
  if (b.status & kReceiverBit) {
    if (CLiftReceiver* receiver = ReceiverOf(n))
      receiver->Init(n, b.x, b.y, 5000 + m_nDisplayCounter, level_records::SpriteOf(lpLevel, b));
    else
      BuildIndex(n);
    return;
  }
  if (b.status & kSwitchBit) {
    if (CLiftSwitch* lift = SwitchOf(n))
      lift->Init(n, b.x, b.y, 5770000 + m_nDisplayCounter, level_records::SpriteOf(lpLevel, b));
    else
      BuildIndex(n);
    return;
  }
  // An unlinked conveyor skips the walk and places itself.
  int m = n;
  int blocked = 0;
  if (b.link > 0) m = RingLift(b, &blocked);
  if (blocked) return;
  if (m == 0) {
    Fault("num", "uwaga zerowy element w tablicy %s", Name());
    return;
  }
  CLift* lift = LiftOf(m);
  if (!lift) {
    BuildIndex(m);
    return;
  }
  lift->Init(m, b.x, b.y, displayPriority);
}

void CLiftManager::builder() {
  if (!Buildable::bo || !lpLevel) return;
  Place(5500 + m_nDisplayCounter);
  // Must follow Place: RingLift also tests the offered record, which would block its own ring if
  // it were already inactive. From here on it blocks the ring for the other members.
  Buildable::bo_setactive(0);
  m_nDisplayCounter = (m_nDisplayCounter + 1) % 250;
}
