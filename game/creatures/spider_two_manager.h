// CSpiderTwoManager: the manager of the two-spiders (see creatures/spider_manager.h).
#pragma once
#include "creatures/spider_manager.h"

class CSpiderTwoManager : public CSpiderKindManager<CSpiderTwo> {
 public:
  explicit CSpiderTwoManager(Level* level)
      : CSpiderKindManager(level, "SpiderTwoManager", "TwoSpider", "TwoSpider*", "SpiderTwo",
                           CSpiderTwo::kSpiderTwoNames.band) {}
};
