// CBoxManager: the manager of the boxes ("Box" records). It is registered under the old
// box mask "OLDskrzynia_BOX" and under "Box" itself, so that the level offers the records
// it scans for.
#pragma once
#include "base/placed_manager.h"
#include "objects/box.h"

class CBoxManager : public CPlacedManager<CBox> {
 public:
  static constexpr int kBand = 5750000;

  explicit CBoxManager(Level* level);
  void builder() override;
};
