/*
 * Turns rings of linked level records into working levers and receivers. Load makes an object for
 * the records found by the scan, still without place or wiring. When builder meets a record,
 * Survey walks its ring and orders it from the start record, GroupsOf cuts it into runs of one
 * role, and PlaceRing works out inputs and slaves and initialises the objects. Load must come
 * first, because a lever is given pointers to receivers that are themselves initialised later in
 * the same pass.
 */
#include "objects/receiver_manager.h"

#include "base/level_records.h"
#include "objects/receiver.h"
#include "objects/switch.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {

constexpr int kStartRecord = 0x2000;
constexpr int kReceiverRecord = 0x1000;
constexpr int kKindReceiverOpen = 0x8000;  // a receiver of state bit 0

// The start bit is tested first, so a start record counts as 'S' even if its receiver bit is set.
int RoleOf(const Lobject& record) {
  if (record.status & kStartRecord) return 'S';
  return (record.status & kReceiverRecord) ? 'R' : 'L';
}

int ReceiverKind(const Lobject& record) {
  if (record.status & 0x1) return kKindReceiverOpen;
  return (record.status & 0x4) ? kKindShelf1 : kKindShelfSolid;
}

}  // namespace

ReceiverManager::ReceiverManager(Level* level) : CObjectManager(level, "ReceiverManager", {"Receiver*", "Switch*"}) {}

void ReceiverManager::Init() {
  m_nDisplayCounter = 0;
  // The first names are the labels by which the objects play these sounds, so they must match the
  // strings in CReceiver.
  m_sounds.Load("ReceiverSndOpen", "SndReceiverOpen");
  m_sounds.Load("ReceiverSndClose", "SndReceiverClose");
  m_sounds.Load("SwitchSndTake", "SndSwitchTake");
  m_sounds.Load("SwitchSndBack", "SndSwitchBack");
}

void ReceiverManager::Unload() { m_pool.Clear(); }

void ReceiverManager::Load() {
  m_pool.Clear();
  ScanLevel({"Receiver_Polka", "Receiver", "Switch", "Switch_floor"});
  if (!lpLevel || !m_pool.Make(m_nCount)) return;
  const Lobject* table = tabLevelObjects.GetData();
  for (int i = 0; i + 1 < lpLevel->size && i < static_cast<int>(tabLevelObjects.GetSize()); ++i) {
    // The index map leads from a record number to its pool place; records outside the scanned
    // types have no valid place and are skipped.
    const int index = m_aIndexMap[i];
    if (index < 0 || index >= m_nCount) continue;
    const bool receiver = level_records::IsType(lpLevel, table[i], "Receiver") ||
                          level_records::IsType(lpLevel, table[i], "Receiver_Polka");
    CTheGame* object = receiver ? static_cast<CTheGame*>(new CReceiver(lpLevel, &m_sounds))
                                : static_cast<CTheGame*>(new CSwitch(lpLevel, &m_sounds));
    m_pool.Put(index, object);
    object->Init();
  }
}

// The cast gives null when the record's object is a lever, which lets PlaceRing report a record of
// the wrong type.
CReceiver* ReceiverManager::ReceiverOf(int n) const { return dynamic_cast<CReceiver*>(m_pool.At(IndexOf(n))); }
CSwitch* ReceiverManager::SwitchOf(int n) const { return dynamic_cast<CSwitch*>(m_pool.At(IndexOf(n))); }

// Follows the links until a member has the position of the built record, which therefore comes
// last, and then rotates the list. For links 5, 6, 7 and back to 5, with 5 built and 7 the start,
// the walk gives 6, 7, 5 with start 1, and the result is 7, 5, 6. With two start records the later
// one wins.
std::vector<int> ReceiverManager::Survey(const Lobject& built) {
  std::vector<int> ring;
  Level* level = lpLevel;
  int current = built.link;
  std::size_t start = 0;
  bool hasStart = false;
  bool allActive = true;
  for (int visited = 0;; ++visited) {
    // The visit limit ends the walk on links that form a loop without the built record.
    const Lobject* member = visited < level->size ? level_records::At(level, current, Name()) : nullptr;
    if (!member) {
      Fault("bo_link()>0", "pierscien nie wraca do obiektu (x=%d , y=%d)", built.x, built.y);
      return {};
    }
    ring.push_back(current);
    if (!member->is_active()) allActive = false;
    if (member->status & kStartRecord) {
      if (hasStart) Fault("jumpNumber==0", "dwa markery poczatku w pierscieniu (x=%d , y=%d)", member->x, member->y);
      hasStart = true;
      start = ring.size() - 1;
    }
    if (member->x == built.x && member->y == built.y) break;
    current = member->link;
  }
  // A ring with an inactive member is refused without a report, before the start marker is asked
  // for.
  if (!allActive) return {};
  if (!hasStart) {
    Fault("jumpNumber", "brak markera poczatku w pierscieniu (x=%d , y=%d)", built.x, built.y);
    return {};
  }
  std::vector<int> ordered(ring.begin() + static_cast<std::ptrdiff_t>(start), ring.end());
  ordered.insert(ordered.end(), ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(start));
  return ordered;
}

// Skips the start record at index 0 and joins neighbours of equal role. A ring of S L L R L R R
// becomes groups of 2 levers, 1 receiver, 1 lever and 2 receivers.
std::vector<ReceiverManager::Group> ReceiverManager::GroupsOf(const std::vector<int>& ring, Level& level) {
  std::vector<Group> groups;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    const int role = RoleOf(level.objects[ring[i]]);
    if (groups.empty() || groups.back().role != role || role == 'S') groups.push_back(Group{role, {}});
    groups.back().records.push_back(ring[i]);
  }
  return groups;
}

// Fills the list from the front and leaves null behind it, because CReceiver stops at the first
// null. A group index past the end gives an empty list, which PlaceRing uses for receivers that
// drive nothing.
void ReceiverManager::SlavesOf(const std::vector<Group>& groups, std::size_t g, CReceiver** slaves) {
  for (int i = 0; i < CReceiver::kMaxSlaves; ++i) slaves[i] = nullptr;
  if (g >= groups.size() || groups[g].role != 'R') return;
  int count = 0;
  for (int n : groups[g].records) {
    if (count == CReceiver::kMaxSlaves) {
      Fault("(DWORD)(nPos-m_nFirst)<m_dwSize", "%s: wiecej niz 10 niewolnikow (rekord %d)", Name(), n);
      return;
    }
    slaves[count++] = ReceiverOf(n);
  }
}

// Inputs of a receiver group are numbered with the earlier receivers first and the levers after
// them. For groups of 2 levers, 1 receiver, 1 lever and 2 receivers, the first levers are inputs 0
// and 1. The single receiver is input 0 of the last group and the lever before that group is input
// 1, so those two receivers have allInputs 2 and chainedInputs 1 and start unarmed. Both sides
// must keep this numbering, or SwitchOn would take a lever for a receiver.
void ReceiverManager::PlaceRing(const std::vector<int>& ring) {
  Level& level = *lpLevel;
  const std::vector<Group> groups = GroupsOf(ring, level);
  CReceiver* slaves[CReceiver::kMaxSlaves];
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Group& group = groups[g];
    const bool afterReceivers = g >= 1 && groups[g - 1].role == 'R';
    if (group.role == 'L') {
      const int chained = afterReceivers ? static_cast<int>(groups[g - 1].records.size()) : 0;
      if (g + 1 >= groups.size() || groups[g + 1].role != 'R') {
        const Lobject& last = level.objects[group.records.back()];
        Fault("!((&(*level)[objectLocal->link])->status & 0x2000)", "po kluczu wystapil marker a nie bylo drzwi!!! (x=%d , y=%d)",
              last.x, last.y);
      }
      SlavesOf(groups, g + 1, slaves);
      for (std::size_t j = 0; j < group.records.size(); ++j) {
        const int n = group.records[j];
        const Lobject& record = level.objects[n];
        CSwitch* lever = SwitchOf(n);
        const int priority = 60000 + m_nDisplayCounter;
        // The counter runs from 0 to 249 across rings, which keeps priorities within 60000 to
        // 60249.
        m_nDisplayCounter = (m_nDisplayCounter + 1) % 250;
        if (!lever) {
          Fault("CSwitch", "%s: rekord %d (x=%d , y=%d) nie jest dzwignia", Name(), n, record.x, record.y);
          continue;
        }
        lever->Init(n, record.x, record.y, chained + static_cast<int>(j), priority,
                    level_records::SpriteOf(lpLevel, record), record.frame, slaves);
      }
    } else if (group.role == 'R') {
      const bool afterLevers = g >= 1 && groups[g - 1].role == 'L';
      const int levers = afterLevers ? static_cast<int>(groups[g - 1].records.size()) : 0;
      const int chained =
          afterLevers && g >= 2 && groups[g - 2].role == 'R' ? static_cast<int>(groups[g - 2].records.size()) : 0;
      const bool nextReceivers = g + 2 < groups.size() && groups[g + 1].role == 'L';
      SlavesOf(groups, nextReceivers ? g + 2 : groups.size(), slaves);
      for (std::size_t j = 0; j < group.records.size(); ++j) {
        const int n = group.records[j];
        const Lobject& record = level.objects[n];
        CReceiver::Setup s;
        s.kind = ReceiverKind(record);
        s.allInputs = chained + levers;
        // The settings are packed in nibbles. A param of 0x0301 means one lever suffices and 6
        // frames per phase; a param2 of 0x0432 means solid from phase 4, a begin delay of 15 and a
        // hold of 50 frames.
        s.leverMode = record.param & 0xf;
        s.timed = (record.status >> 1) & 0x1;
        s.speedOfAnim = ((record.param >> 8) & 0xf) * 2;
        s.delayBegin = ((record.param2 >> 4) & 0xf) * 5;
        s.holdTime = (record.param2 & 0xf) * 25;
        s.displayPriority = 60000 + m_nDisplayCounter;
        s.solidPhase = (record.param2 >> 8) & 0xf;
        s.sprite = level_records::SpriteOf(lpLevel, record);
        s.startPhase = record.frame;
        s.myInput = static_cast<int>(j);
        s.armed = chained == 0;
        s.chainedInputs = chained;
        for (int i = 0; i < CReceiver::kMaxSlaves; ++i) s.slaves[i] = slaves[i];
        m_nDisplayCounter = (m_nDisplayCounter + 1) % 250;
        CReceiver* receiver = ReceiverOf(n);
        if (!receiver) {
          Fault("CReceiver", "%s: rekord %d (x=%d , y=%d) nie jest receiverem", Name(), n, record.x, record.y);
          continue;
        }
        receiver->Init(n, record.x, record.y, s);
      }
    }
  }
}

void ReceiverManager::builder() {
  const Lobject* b = Buildable::bo;
  if (!b || !lpLevel) return;
  if (b->link == 0) {
    Fault("bo_link()>0", "Niezlinkowane drzwi lub klucz (x=%d , y=%d)", b->x, b->y);
  } else {
    const std::vector<int> ring = Survey(*b);
    if (!ring.empty()) PlaceRing(ring);
  }
  // Done for a refused ring as well. Once this record is inactive, Survey turns down the ring when
  // another member is built, so it is not placed twice.
  Buildable::bo_setactive(0);
}
