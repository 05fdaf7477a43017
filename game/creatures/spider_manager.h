// CSpiderManager and CSpiderTwoManager: the managers of the spiders ("Spider" records,
// registered as "Spider*") and the two-spiders ("TwoSpider", "TwoSpider*"). A spider held
// inside a container is built wherever its record lies, the others only in the build band.
#pragma once
#include <string>

#include "base/placed_manager.h"
#include "creatures/spider.h"

template <class T>
class CSpiderKindManager : public CPlacedManager<T> {
 public:
  // prefix: "Spider" or "SpiderTwo", the start of its sprite keys and sound labels.
  CSpiderKindManager(Level* level, const char* name, const char* typeName, const char* mask, const char* prefix,
                     int band)
      : CPlacedManager<T>(level, name, typeName, {mask}), m_strPrefix(prefix), m_nBand(band) {}
  void builder() override;

 protected:
  void LoadShared() override;

 private:
  std::string m_strPrefix;
  int m_nBand;
};

class CSpiderManager : public CSpiderKindManager<CSpider> {
 public:
  explicit CSpiderManager(Level* level)
      : CSpiderKindManager(level, "SpiderManager", "Spider", "Spider*", "Spider", CSpider::kSpiderNames.band) {}
};
