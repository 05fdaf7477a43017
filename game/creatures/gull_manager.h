// CGullManager: the manager of the gulls ("Gull" records, registered as "Gull"). Each gull
// is linked to the record of its missile: a nut's sprite, or a "Bomb" record it carries.
// Gulls take even display offsets; their held missiles are drawn one above.
#pragma once
#include "base/placed_manager.h"
#include "creatures/gull.h"

class CGullManager : public CPlacedManager<CGull> {
 public:
  explicit CGullManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
