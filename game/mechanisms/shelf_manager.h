// CShelfManager: the manager of the shelves. It keeps no instances: every build of a shelf
// record writes the record's sprite frame into the platform map under one of four shared
// owners chosen by the record's second parameter word (low nibble 1, 0 or 15; bit 4 an
// animated shelf, which also steps its frame). The record stays active, so the level
// offers it again at every look.
#pragma once
#include "base/object_manager.h"

class CShelfKind1;
class CShelfKind2;
class CShelfKind8;
class CShelfKind64;

class CShelfManager : public CObjectManager {
 public:
  explicit CShelfManager(Level* level);
  ~CShelfManager() override;
  // Creates the four owners that all shelves share (in place of an Init).
  void CreateOwners();
  // The alternative level reset leaves it as it is.
  void ResetForLevel() override {}
  void builder() override;

  // The owner a second parameter word selects, or null (nibbles 2 to 14 write nothing).
  CTheGame* OwnerFor(int param2) const;

  CShelfKind1* m_lpKind1 = nullptr;
  CShelfKind2* m_lpKind2 = nullptr;
  CShelfKind8* m_lpKind8 = nullptr;
  CShelfKind64* m_lpKind64 = nullptr;
};
