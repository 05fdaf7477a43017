// CSpiderSmallManager: the manager of the small spiders ("SmallSpider" records, registered
// as "SmallSpider*"). The band test takes the record's own level sprite.
#pragma once
#include "base/placed_manager.h"
#include "creatures/spider_small.h"

class CSpiderSmallManager : public CPlacedManager<CSpiderSmall> {
 public:
  explicit CSpiderSmallManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
