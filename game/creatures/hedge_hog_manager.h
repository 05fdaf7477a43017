// CHedgeHogManager: the manager of the hedgehogs ("HedgeHog" records, registered as
// "HedgeHog*"). Besides the body sprites it keeps the six spike sprites.
#pragma once
#include "creatures/creature_manager.h"
#include "creatures/hedge_hog.h"

class CHedgeHogManager : public CCreatureManager<CHedgeHog> {
 public:
  explicit CHedgeHogManager(Level* level);
  ~CHedgeHogManager() override;
  void builder() override;
  void Unload() override;

 protected:
  void LoadShared() override;

 private:
  void FreeSpikes();
  Sprite* m_apSpikes[CHedgeHog::kSpikeSprites] = {};
};
