// Releasing the contents of a container (the chest) one by one from the run list.
#include "base/the_game.h"

namespace {

// The number at list position p, 0 past the list's end.
int ListedAt(qelCArray<int>& list, int p) {
  const int index = p - list.GetFirst();
  return (index >= 0 && static_cast<DWORD>(index) < list.GetSize()) ? list[p] : 0;
}

}  // namespace

int CTheGame::PopOutListed(int* waitFlag, qelCArray<int>& list, int first, int end, int random) {
  int p = first;
  for (; p < end && ListedAt(list, p) != 0; ++p) {
    const int number = ListedAt(list, p);
    for (int i = 0; i < nIloscRun; ++i) {
      CTheGame* object = tabRun[i].lpObject;
      if (!object || object->GetLevelId() != number) continue;
      if (object->GetFlags() == kKindCreature) {
        // A plain creature jumps out away from the hero; the container waits for it.
        *waitFlag = 1;
        object->PopOut(0);
        return p - first + 1;
      }
      if (object->fHidden) {
        object->PopOut(random);
        return p - first + 1;
      }
    }
  }
  return p - first;
}

int CTheGame::IsListedObjectDead(qelCArray<int>& list, int position) {
  const int number = ListedAt(list, position);
  if (number == 0) return 0;
  for (int i = 0; i < nIloscRun; ++i) {
    CTheGame* object = tabRun[i].lpObject;
    if (object && object->GetLevelId() == number && object->fDead) return 1;
  }
  return 0;
}
