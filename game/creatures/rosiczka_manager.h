// CRosiczkaManager: the manager of the sundew plants.
#pragma once
#include "objects/object_manager.h"

class CRosiczkaManager : public CObjectManager {
 public:
  explicit CRosiczkaManager(Level* level) : CObjectManager(level) {}
};
