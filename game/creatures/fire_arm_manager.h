// CFireArmManager: the manager of the walking flame-throwers ("FireArm" records, registered
// as "FireArm*"). A record is built when its own level sprite comes into the band beyond
// the view, and leaves the level by its active bit until its flame-thrower gives it back.
#pragma once
#include "creatures/air_manager.h"
#include "creatures/fire_arm.h"

class CFireArmManager : public CAirManager<CFireArm> {
 public:
  explicit CFireArmManager(Level* level);
  void builder() override;
};
