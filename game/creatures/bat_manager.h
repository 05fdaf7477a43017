// CBatManager: the manager of the bats ("Bat1" records flutter at once, "Bat2" records
// hang first; registered as "Bat*"). The hanging sprites are loaded only for a level that
// holds a "Bat2". The build band is tested on the flying sprite.
#pragma once
#include "base/placed_manager.h"
#include "creatures/bat.h"

class CBatManager : public CPlacedManager<CBat> {
 public:
  explicit CBatManager(Level* level);
  ~CBatManager() override;

  void Unload() override;
  void builder() override;

  // Bits of the kinds the last scan found: 2 a "Bat1", 1 a "Bat2".
  int TypesPresent() const { return m_nTypes; }
  Sprite* HangSprite() const { return m_lpSprHang; }

 protected:
  int ScanTypes() override;
  void LoadShared() override;

 private:
  int m_nTypes = 0;
  Sprite* m_lpSprFly = nullptr;
  Sprite* m_lpSprHang = nullptr;
  Sprite* m_lpSprDie = nullptr;
  Sprite* m_lpSprStartFly = nullptr;
};
