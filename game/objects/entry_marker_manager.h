// CEntryMarkerManager: the manager of the entry markers.
#pragma once
#include "objects/object_manager.h"

class CEntryMarkerManager : public CObjectManager {
 public:
  explicit CEntryMarkerManager(Level* level) : CObjectManager(level) {}
};
