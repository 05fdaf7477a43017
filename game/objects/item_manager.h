// CItemManager: the manager of the bombs ("Bomb" records, registered as "Bomb"). A record
// whose item nibble (bits 12 to 15 of the parameter word) is 1 is a bomb; any other nibble
// leaves the level when offered and places nothing. A gull drops the bomb linked to it
// through the second builder, already flying.
#pragma once
#include "base/placed_manager.h"
#include "objects/bomb.h"

class CItemManager : public CPlacedManager<CBomb> {
 public:
  static constexpr int kBand = 5780000;
  static constexpr int kBombItem = 1;

  explicit CItemManager(Level* level);
  ~CItemManager() override;
  // The bomb's two sprites and its sound, kept for the whole game.
  void Init() override;
  void builder() override;
  // Places the bomb of record number at (x, y) flying with (vx, vy), armed or not.
  void builder(int number, int px, int py, double pvx, double pvy, int armed);

 private:
  // The bomb of a record the level or a gull hands over, or null: not a bomb record, or
  // its bomb is in play already.
  CBomb* BombOf(int number, const Lobject& record);

  Sprite* m_lpBomb = nullptr;
  Sprite* m_lpExplosion = nullptr;
  CSoundLabels m_bombSounds;
};
