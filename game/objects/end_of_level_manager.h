// CEndOfLevelManager: the manager of the end-of-level markers. A marker record lies on a
// ring of linked records through a "StartLevel" record (an entrance); its exit number is
// its distance along the ring from the entrance. The manager keeps one marker object per
// exit number that can occur in the level; the records stay active and are written into
// the actor map at every build.
#pragma once
#include "base/instance_pool.h"
#include "base/object_manager.h"

class CEndOfLevel;

class CEndOfLevelManager : public CObjectManager {
 public:
  explicit CEndOfLevelManager(Level* level);
  ~CEndOfLevelManager() override;

  void Init() override;
  // Exit numbering on again; called after every level switch.
  void EnableExits() { m_fExitsEnabled = 1; }
  // The alternative level reset: the display counter, and exit numbering on.
  void ResetForLevel() override {
    CObjectManager::ResetForLevel();
    EnableExits();
  }
  void Load() override;
  void Unload() override;
  void builder() override;

  // The marker of an exit number, or null outside the table.
  CEndOfLevel* Marker(int exit) const { return m_markers.At(exit); }
  int MarkerCount() const { return m_markers.Size(); }

  // Walks the ring from record start to the first record of type number wanted; its
  // number, or 0 when the walk breaks (a link outside the level) or runs longer than the
  // level has records. *steps, when given, counts the links taken.
  static int WalkRing(Level& level, int start, int wanted, int* steps);

  int m_fExitsEnabled = 0;

 private:
  // One marker per exit number from 0 (the entrance, never used) up to the largest the
  // level's rings can give, however few marker records there are.
  CInstancePool<CEndOfLevel> m_markers;
};
