// CCheckPointManager: the manager of the checkpoints ("CheckPoint" records, registered as
// "checkpoint*"). Its sprites and sound are loaded once and kept for the whole game, so
// they live beside the per-level ones the placed manager drops at each unload.
#pragma once
#include "base/placed_manager.h"
#include "objects/check_point.h"

class CCheckPointManager : public CPlacedManager<CCheckPoint> {
 public:
  explicit CCheckPointManager(Level* level);
  ~CCheckPointManager() override;
  // Display counter 0, the three sprites and the sound.
  void Init() override;
  void builder() override;

 private:
  Sprite* m_apSprites[3] = {};
  CSoundLabels m_gameSounds;
};
