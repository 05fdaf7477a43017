#include "frontend/map.h"

void CMap::Init(Cmanager*, Cmanager*) {}
void CMap::Reset() { m_nCurrentEntry = 0; }
void CMap::UpdatePaths(int) {}
void CMap::SaveProgress(int, int) {}

const std::string& CMap::LevelName(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(m_astrLevelNames.size())) return m_astrLevelNames.front();
  return m_astrLevelNames[static_cast<std::size_t>(entry)];
}

int CMap::EntryOf(const std::string& levelName) {
  for (std::size_t n = 0; n < m_astrLevelNames.size(); ++n)
    if (m_astrLevelNames[n] == levelName) return static_cast<int>(n);
  m_astrLevelNames.push_back(levelName);
  return static_cast<int>(m_astrLevelNames.size()) - 1;
}
