// CPowerUpManager: the power-up spawner of the current level. It owns every power-up of
// the level: those the level designer placed ("PowerUp", "PowerUpFood", "PowerUpCoin",
// "PowerUpRandom", registered as "powerup*") and the drops that creatures and boxes ask
// for when they die (Shoot), which live in the level's reserved records. What a drop or a
// random record becomes comes from weighted tables of "PowerUp.ini". Made anew by every
// level load and deleted by its unload.
#pragma once
#include <cstdint>
#include <vector>

#include "base/object_manager.h"

class CPowerUp;
class qelCIni;

// Pick-up codes, as the hero applies them.
enum PowerUpKind : std::uint16_t {
  kPowerUpNone = 0,
  kPowerUpNulls = 1,
  kPowerUpHeart = 2,
  kPowerUpTrippleHeart = 3,
  kPowerUpCoin = 4,
  kPowerUpHeartBank = 5,
  kPowerUpImmortality = 6,
  kPowerUpJJ = 7,
  kPowerUpGlide = 8,
  kPowerUpFood = 9,
  kPowerUpSword = 10,
};

class CPowerUpManager : public CObjectManager {
 public:
  static constexpr int kSlots = 40;
  static constexpr int kDropTables = 19;
  static constexpr int kDropBand = 5910000;

  explicit CPowerUpManager(Level* level);
  ~CPowerUpManager() override;

  // Reads the weighted tables of "PowerUp.ini".
  void Init() override;
  void Unload() override;
  void Load() override;
  void builder() override;
  // A drop from table number table (2 .. 20; other numbers keep the last choice) at (x, y)
  // flying with (vx, vy), into the next free reserved record of the level.
  void Shoot(int table, int sourceLevelObject, double px, double py, double pvx, double pvy, CTheGame* source);

  // A weighted table from one section: each key adds its code as often as its value says.
  static std::vector<std::uint16_t> BuildTable(qelCIni& ini, const char* section);

  const std::vector<std::uint16_t>& DropTable(int number) const;
  const std::vector<std::uint16_t>& PlacementTable() const { return m_placement; }
  int DropPoolSize() const { return m_nDropPoolSize; }
  int PlacedCount() const { return m_nPlacedCount; }
  CPowerUp* PoolObject(int n) const;
  Sprite* Slot(int slot) const { return slot >= 0 && slot < kSlots ? m_apSlots[slot] : nullptr; }
  std::uint16_t KindOfSlot(int slot) const { return slot >= 0 && slot < kSlots ? m_anSlotKind[slot] : 0; }

 private:
  void FreeSlots();
  void FreePool();
  // The slot whose sprite shows a kind drawn for a random record.
  static int SlotOfKind(int kind);

  std::vector<std::uint16_t> m_drops[kDropTables];
  std::vector<std::uint16_t> m_placement;
  int m_nSelected = -1;  // the drop table of the last creature drop; -1 none yet
  Sprite* m_apSlots[kSlots] = {};
  std::vector<CPowerUp*> m_pool;  // the placed records' objects, then the drops'
  int m_nDropPoolSize = 0;
  int m_nLastRecordSprite = 0;
  int m_nPlacedCount = 0;
  int m_nFirstFreeReserved = 0;  // reserved records before it hold a container's contents
  std::uint16_t m_anSlotKind[255] = {};
};
