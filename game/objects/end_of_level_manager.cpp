/*
 * Works out which exit each marker record stands for and writes it into the actor map. An exit
 * number is the count of link steps from the ring's "StartLevel" record to the marker. Load must
 * run before any build, since it creates the table of CEndOfLevel objects that builder looks up by
 * that number.
 */
#include "objects/end_of_level_manager.h"

#include <algorithm>

#include "base/globals.h"
#include "objects/end_of_level.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

namespace {

const char kUnlinked[] = "CEndOfLevelManager::builder:  UWAGA!!!   niezlinkowany endOfLevel (x=%d,y=%d)  !!!";

// The largest exit number that a marker of this level can get: the most link steps from a
// "StartLevel" record to an "EndOfLevel" record along its ring (every walk bounded by the
// level's record count).
int LargestExit(Level& level) {
  const int start = level.typenum("StartLevel");
  const int marker = level.typenum("EndOfLevel");
  if (start <= 0 || marker <= 0) return 0;
  int largest = 0;
  for (int s = 1; s < level.size; ++s) {
    if (level.objects[s].type_number() != start) continue;
    int n = level.objects[s].link;
    // The step limit ends walks that fall into a loop without s; a link of 0 or one outside the
    // level ends them too.
    for (int steps = 1; steps < level.size && n > 0 && n < level.size && n != s; ++steps) {
      if (level.objects[n].type_number() == marker) largest = std::max(largest, steps);
      n = level.objects[n].link;
    }
  }
  return largest;
}

}  // namespace

CEndOfLevelManager::CEndOfLevelManager(Level* level) : CObjectManager(level, "EndOfLevel", {"EndOfLevel*"}) {}

CEndOfLevelManager::~CEndOfLevelManager() = default;

void CEndOfLevelManager::Init() {
  vx = vy = 0.0;
  m_fExitsEnabled = 1;
}

void CEndOfLevelManager::Load() {
  int count = 0;
  Level* level = lpLevel;
  const int type = level ? level->typenum("EndOfLevel") : 0;
  const Lobject* table = CTheGame::tabLevelObjects.GetData();
  const int copied = static_cast<int>(CTheGame::tabLevelObjects.GetSize());
  if (table && level && type > 0)
    for (int i = 0; i < std::min(copied, level->size); ++i)
      if (table[i].type_number() == type) ++count;
  // Exit numbers count every record along the ring, not only markers: the table must reach
  // the largest of them.
  const int entries = std::max(count, level ? LargestExit(*level) : 0) + 1;
  if (!m_markers.Make(entries)) return;
  for (int n = 0; n < entries; ++n) m_markers.Put(n, new CEndOfLevel);
}

void CEndOfLevelManager::Unload() { m_markers.Clear(); }

// Returns the first record of the wanted type, testing the start itself with 0 steps taken. 0 can
// mean failure because record 0 is never accepted, and the limit of level.size steps ends a ring
// that lacks the type.
int CEndOfLevelManager::WalkRing(Level& level, int start, int wanted, int* steps) {
  int n = start;
  for (int taken = 0; taken < level.size; ++taken) {
    if (n <= 0 || n >= level.size) return 0;
    if (steps) *steps = taken;
    if (level.objects[n].type_number() == wanted) return n;
    n = level.objects[n].link;
  }
  return 0;
}

void CEndOfLevelManager::builder() {
  if (!m_fExitsEnabled) return;
  Lobject* record = Buildable::bo;
  Level* level = Buildable::bo_master;
  if (!record || !level) return;
  if (record->link == 0) {
    Fault("bo_link()>0", kUnlinked, record->x, record->y);
    return;
  }
  const int entrance = WalkRing(*level, record->link, level->typenum("StartLevel"), nullptr);
  if (entrance == 0) {
    Fault("(obj_num>0)&&(obj_num<size)", kUnlinked, record->x, record->y);
    return;
  }
  // The marker is recognised along the ring by its position, not by its number.
  int exit = 0;
  int n = entrance;
  bool found = false;
  // With entrance 5 linked to 8 and 8 to the marker 12, exit is 0 at 5, 1 at 8 and 2 at 12. The
  // first record at the marker's position ends the walk, so records of one ring need different
  // positions for their numbers to come out right.
  for (int guard = 0; guard < level->size; ++guard) {
    const Lobject& each = level->objects[n];
    if (each.x == record->x && each.y == record->y) {
      found = true;
      break;
    }
    n = each.link;
    ++exit;
    if (n <= 0 || n >= level->size) break;
  }
  if (!found) {
    Fault("(obj_num>0)&&(obj_num<size)", kUnlinked, record->x, record->y);
    return;
  }
  // 0 means that the entrance lies at the marker's own position, which is no exit.
  if (exit == 0) {
    Fault("skip",
          "CEndOfLevelManager::builder: skip == 0 - a to oznacza, za zamiast odwolywać się do jakiegoś z wyjść - "
          "chcę odwołać się do wejścia!!!");
    return;
  }
  CEndOfLevel* marker = Marker(exit);
  if (!marker) {
    Fault("(DWORD)(nPos-m_nFirst)<m_dwSize", "CEndOfLevelManager::builder: exit %d beyond the marker table (x=%d,y=%d)",
          exit, record->x, record->y);
    return;
  }
  // The entrance goes out as the frame of its "StartLevel" record, not as its record number.
  marker->SetExit(level->objects[entrance].frame, exit);
  // The record is left active, so each further build repeats this write.
  if (g_lpActorMap)
    g_lpActorMap->write(record->x, record->y, level->sprites.soper(record->sprite), record->frame, 0, marker, 0);
}
