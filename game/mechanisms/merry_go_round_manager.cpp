/*
 * Places one platform for each linked pair of records, whichever of the two the level offers
 * first. builder asks RingInLevel whether the whole pair is still active, places the platform if
 * so, and then deactivates the offered record in every case. That deactivation is what makes the
 * partner's later build place nothing.
 */
#include "mechanisms/merry_go_round_manager.h"

#include "base/level_records.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

CMerryGoRoundManager::CMerryGoRoundManager(Level* level)
    : CObjectManager(level, "MerryGoRoundManager", {"karuzela*"}) {}

void CMerryGoRoundManager::Unload() { m_pool.Clear(); }

// Platform and marker records each get an instance, since either may be the one that places the
// platform.
void CMerryGoRoundManager::Load() {
  m_pool.Clear();
  ScanLevel({"karuzela", "karuzela_marker"});
  if (!m_pool.Make(m_nCount)) return;
  for (int i = 0; i < m_nCount; ++i) {
    auto* platform = new CMerryGoRound(lpLevel);
    m_pool.Put(i, platform);
    platform->CTheGame::Init();
  }
}

CMerryGoRound* CMerryGoRoundManager::InstanceOf(int n) const {
  return dynamic_cast<CMerryGoRound*>(m_pool.At(IndexOf(n)));
}

// Walks from the partner back to the built record, which is itself tested for being active. If the
// platform record was built first, the marker later finds it inactive and gets false.
bool CMerryGoRoundManager::RingInLevel(const Lobject& built) {
  int current = built.link;
  for (int visited = 0; visited < lpLevel->size; ++visited) {
    const Lobject* member = level_records::At(lpLevel, current, Name());
    if (!member || !member->is_active()) return false;
    if (member->x == built.x && member->y == built.y) return true;
    current = member->link;
  }
  return false;
}

void CMerryGoRoundManager::builder() {
  Lobject* b = Buildable::bo;
  if (!b || !lpLevel) return;
  if (b->link == 0) {
    Fault("bo_link()>0", "CMerryGoRoundManager::builder: (x=%d,y=%d) niezlinkowana karuzela", b->x, b->y);
  } else if (RingInLevel(*b)) {
    if (Buildable::bo_num == 0) {
      Fault("bo_num", "uwaga zerowy element w tablicy MerryGoRoundManager");
    } else if (CMerryGoRound* platform = InstanceOf(Buildable::bo_num)) {
      platform->Init(Buildable::bo_num, b->x, b->y, 6500 + m_nDisplayCounter, level_records::SpriteOf(lpLevel, *b));
    } else {
      BuildIndex(Buildable::bo_num);
    }
  }
  // Must follow the ring test, which would fail on an inactive record. Faulty records are
  // deactivated too, so they are not reported at every look.
  b->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
  // The counter runs from 0 to 249, giving display priorities 6500 to 6749.
  m_nDisplayCounter = (m_nDisplayCounter + 1) % 250;
}
