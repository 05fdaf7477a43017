// CRopeManager: the manager of the fixed ropes ("Lina"): one CRope per record of the level,
// placed whenever the level builds the record.
#pragma once
#include <memory>
#include <vector>

#include "objects/object_manager.h"

class CRope;

class CRopeManager : public CObjectManager {
 public:
  explicit CRopeManager(Level* level);
  ~CRopeManager() override;
  // Per level: the previous level's ropes go, one rope per "Lina" record of the new level.
  void Unload() override;
  void Load() override;
  void builder() override;

 private:
  std::vector<std::unique_ptr<CRope>> m_ropes;
  std::vector<int> m_ropeOf;  // record number -> index into m_ropes, -1 none
};
