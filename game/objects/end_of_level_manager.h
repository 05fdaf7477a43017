// CEndOfLevelManager: the manager of the end-of-level markers.
#pragma once
#include "objects/object_manager.h"

class CEndOfLevelManager : public CObjectManager {
 public:
  explicit CEndOfLevelManager(Level* level) : CObjectManager(level) {}
  // Exit numbering on again; called after every level switch.
  void EnableExits() {}
};
