// ReceiverManager: the manager of the receivers and levers.
#pragma once
#include "objects/object_manager.h"

class ReceiverManager : public CObjectManager {
 public:
  explicit ReceiverManager(Level* level) : CObjectManager(level) {}
};
