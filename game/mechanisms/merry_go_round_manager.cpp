#include "mechanisms/merry_go_round_manager.h"

#include "objects/level_records.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

CMerryGoRoundManager::CMerryGoRoundManager(Level* level)
    : CObjectManager(level, "MerryGoRoundManager", {"karuzela*"}) {}

CMerryGoRoundManager::~CMerryGoRoundManager() { DeleteInstances(); }

void CMerryGoRoundManager::DeleteInstances() {
  for (int i = 0; i < static_cast<int>(m_aInstances.GetSize()); ++i) {
    delete m_aInstances.m_lpData[i];
    m_aInstances.m_lpData[i] = nullptr;
  }
  m_aInstances.Destruct();
}

void CMerryGoRoundManager::Unload() { DeleteInstances(); }

void CMerryGoRoundManager::Load() {
  DeleteInstances();
  ScanLevel({"karuzela", "karuzela_marker"});
  if (m_nCount == 0) return;
  m_aInstances.Construct(static_cast<DWORD>(m_nCount));
  if (!m_aInstances.GetData()) {
    m_nCount = 0;
    return;
  }
  for (int i = 0; i < m_nCount; ++i) {
    m_aInstances[i] = new CMerryGoRound(lpLevel);
    m_aInstances[i]->CTheGame::Init();
  }
}

CMerryGoRound* CMerryGoRoundManager::InstanceOf(int n) const {
  const int index = IndexOf(n);
  return index >= 0 && index < static_cast<int>(m_aInstances.GetSize()) ? m_aInstances.m_lpData[index] : nullptr;
}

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
  b->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
  m_nDisplayCounter = (m_nDisplayCounter + 1) % 250;
}
