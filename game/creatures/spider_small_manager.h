// CSpiderSmallManager: the manager of the small spiders ("SmallSpider" records, registered
// as "SmallSpider*"). The band test takes the record's own level sprite.
#pragma once
#include "base/placed_manager.h"
#include "base/sprite_labels.h"
#include "creatures/spider_small.h"

class CSpiderSmallManager : public CPlacedManager<CSpiderSmall> {
 public:
  explicit CSpiderSmallManager(Level* level);
  void Unload() override;
  void builder() override;

  CSpriteLabels& SpriteTable() { return m_spriteLabels; }

 protected:
  void LoadShared() override;

 private:
  CSpriteLabels m_spriteLabels;
};
