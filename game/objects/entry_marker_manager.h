// CEntryMarkerManager: the entry-text markers ("EntryText" records): the picture frame of
// the record's own frame, shown when the hero comes near.
#pragma once
#include "objects/trigger_marker_manager.h"

class CEntryMarkerManager : public CTriggerMarkerManager {
 public:
  explicit CEntryMarkerManager(Level* level)
      : CTriggerMarkerManager(level, {"EntryMarkerManager", "EntryText", "SndEntryReach", "SprEntryText", 175}) {}
  // The alternative level reset leaves it as it is.
  void ResetForLevel() override {}

 protected:
  int PictureFrame(const Lobject& record) const override { return record.frame; }
};
