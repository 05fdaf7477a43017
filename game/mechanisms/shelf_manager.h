// CShelfManager: the manager of the shelves, the owners of platform collisions. Shelves have
// no objects of their own: each time the level builds a "shelf*" record, its sprite frame is
// written into the shelves' collision map under one of four shared owners chosen by the
// record's second parameter word (low nibble 1, 15 or 0; bit 4 an animated shelf).
#pragma once
#include "objects/object_manager.h"

class CShelfKind1;
class CShelfKind2;
class CShelfKind8;
class CShelfKind64;

class CShelfManager : public CObjectManager {
 public:
  explicit CShelfManager(Level* level);
  ~CShelfManager() override;
  // Creates the four shared owners (kinds 1, 64, 2, 8) when they do not exist yet.
  void CreateOwners();
  void builder() override;

  CShelfKind1* m_lpKind1 = nullptr;
  CShelfKind2* m_lpKind2 = nullptr;
  CShelfKind8* m_lpKind8 = nullptr;
  CShelfKind64* m_lpKind64 = nullptr;
};
