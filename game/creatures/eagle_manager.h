// CEagleManager: the manager of the eagles.
#pragma once
#include "objects/object_manager.h"

class CEagleManager : public CObjectManager {
 public:
  explicit CEagleManager(Level* level) : CObjectManager(level) {}
};
