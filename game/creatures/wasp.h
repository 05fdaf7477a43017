// CWasp: the mosquito with a sprite for each facing: it shows the one of the direction in
// which it last moved, flying or falling.
#pragma once
#include "creatures/mosquito.h"

class CWasp : public CMosquito {
 public:
  static constexpr int kBand = 5727000;
  static constexpr int kDropTable = 7;

  explicit CWasp(Level* level);

 protected:
  void ChooseSprite() override;
};
