#include "objects/big_chest_manager.h"

#include "vidrane/buildable.h"
#include "vidrane/level.h"

CBigChestManager::CBigChestManager(Level* level)
    : CPlacedManager(level, "BigChestManager", "Skrzynia", {"skrzynia*"}) {}

void CBigChestManager::LoadShared() { m_sounds.Load("BigChestSndCrash", "sndBigChestCrash"); }

void CBigChestManager::Place(int recordNumber, int noFall) {
  CBigChest* chest = Instance(IndexOf(recordNumber));
  if (!chest) {
    Fault("(DWORD)(nPos-m_nFirst)<m_dwSize", "%s: record %d has no instance of this kind: not built", Name(),
          recordNumber);
    return;
  }
  // The last chest of a stack whose others broke is left alone with its record active while
  // it is in play: placed again it would take a second run entry, run twice a tick and
  // climb out of its own shelf.
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject == chest) return;
  chest->Init(TakeDisplayPriority(8500), &m_sounds, recordNumber);
  chest->fNoFall = noFall;
}

void CBigChestManager::builder() {
  Lobject* record = Buildable::bo;
  Level* level = Buildable::bo_master ? Buildable::bo_master : lpLevel;
  if (!record || !level) return;
  if (Buildable::bo_num == 0) {
    Fault("bo_num", "uwaga zerowy element w tablicy %s", Name());
    return;
  }
  if (record->link == 0) {
    if (!IsBigChestBroken(*record)) Place(Buildable::bo_num, 1);
    Buildable::bo_setactive(0);
    return;
  }
  // The stack: its lowest chest (greatest y, the first met on a tie) stays where it is.
  int lowest = Buildable::bo_num;
  int n = Buildable::bo_num;
  bool ring = false;
  for (int steps = 0; steps < level->size; ++steps) {
    const Lobject& each = level->objects[n];
    if (!each.is_active()) return;  // a member is still placed or broken: not now
    if (each.y > level->objects[lowest].y) lowest = n;
    n = each.link;
    if (n <= 0 || n >= level->size) break;
    if (n == Buildable::bo_num) {
      ring = true;
      break;
    }
  }
  if (!ring) {
    Fault("(obj_num>0)&&(obj_num<size)", "CBigChestManager::builder: the stack of the chest (x=%d,y=%d) is no ring",
          record->x, record->y);
    return;
  }
  if (!IsBigChestBroken(level->objects[lowest])) Place(lowest, 1);
  n = level->objects[lowest].link;
  for (int steps = 0; steps < level->size && n != lowest; ++steps) {
    if (!IsBigChestBroken(level->objects[n])) Place(n, 0);
    n = level->objects[n].link;
  }
  Buildable::bo_setactive(0);
}
