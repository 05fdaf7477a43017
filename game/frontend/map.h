// CMap: the overworld map with the level graph. Until it is built, its stand-in knows
// only the list of levels by map entry (entry 0 the main map) and the current entry.
#pragma once
#include <string>
#include <vector>

#include "shell/the_game.h"

class CMap : public CTheGame {
 public:
  explicit CMap(Level* level) { lpLevel = level; }
  ~CMap() override = default;

  void Init(Cmanager* platforms, Cmanager* actors);
  void Reset();
  void UpdatePaths(int which);
  void SaveProgress(int a, int b);

  // The level listed for a map entry; the main map for an entry it does not list.
  const std::string& LevelName(int entry) const;
  // The entry of a level name, added to the list when missing.
  int EntryOf(const std::string& levelName);

  int m_nCurrentEntry = 0;
  int m_nPreviousEntry = 0;
  std::vector<std::string> m_astrLevelNames{"MAPMAIN", "LA01"};
};
