// The game's copy of the level's object records, from which a restart restores the level
// and in which objects taken for good are switched off. Element k holds level object k + 1;
// the last element holds none.
#include <cstdio>
#include <vidrane/level.h>

#include "base/the_game.h"
#include "korvel_Diag.h"

qelCArray<Lobject> CTheGame::tabLevelObjects;

void CTheGame::SaveLevelObjects(Level& level) {
  if (level.size <= 0) {
    tabLevelObjects.Destruct();
    return;
  }
  tabLevelObjects.Construct(static_cast<DWORD>(level.size));
  if (tabLevelObjects.GetSize() != static_cast<DWORD>(level.size)) return;
  tabLevelObjects.FillByte(0);
  for (int k = 1; k < level.size; ++k) tabLevelObjects[k - 1] = level.objects[k];
}

int CTheGame::RestoreLevelObjects(Level& level) {
  const int n = static_cast<int>(tabLevelObjects.GetSize());
  // The copy must be of this level: as many records, at least one object.
  if (level.size < 2 || n != level.size) {
    qelCHECK_TEXT(false, "level.size>=2 && tabLevelObjects.GetSize()==level.size",
                  "CTheGame::RestoreLevelObjects: the saved table does not fit the level",
                  qelMsgAssertionFailed);
    qelLOG('E', "CTheGame::RestoreLevelObjects: %d saved records for a level of %d (not restored)", n,
           level.size);
    return 0;
  }
  for (int k = 0; k + 1 < n; ++k) level.objects[k + 1] = tabLevelObjects[k];
  level.update(0);
  return 1;
}

void CTheGame::DeleteMeForever(int myNumberInLevel) {
  const bool inside =
      myNumberInLevel > 0 && static_cast<DWORD>(myNumberInLevel) < tabLevelObjects.GetSize();
  if (!inside) {
    // Refused in every build: the table is never written outside its elements.
    char message[128];
    std::snprintf(message, sizeof message,
                  "CTheGame::DeleteMeForever:   Mam usunac element  %d !!!! - Operacja nie dozwolona!!!",
                  myNumberInLevel);
    qelCHECK_TEXT(false,
                  "(myNumberInLevel > 0) && (((DWORD)myNumberInLevel) < tabLevelObjects.GetSize())",
                  message, qelMsgAssertionFailed);
    qelLOG('E', "%s", message);
    return;
  }
  tabLevelObjects[myNumberInLevel - 1].type &= static_cast<std::uint16_t>(~Lobject::type_active);
}
