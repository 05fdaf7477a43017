// CNativeManager: the one manager of the three natives ("Native_Agressive",
// "Native_Guerrilla" and "Native_OldMan" records, registered as "Native*"): one instance
// table for all three, sprites and sounds loaded per kind for the kinds the level holds.
// The kind placed is the low nibble of a record's parameter word. It remembers the
// level's old man, draws his scroll, and holds the level's last exit once he is placed.
#pragma once
#include "base/instance_pool.h"
#include "base/object_manager.h"
#include "creatures/native.h"

class COldManNative;
class Screen;

class CNativeManager : public CObjectManager {
 public:
  // The kinds the level holds (TypeFlags).
  static constexpr int kHasAggressive = 1;
  static constexpr int kHasOldMan = 2;
  static constexpr int kHasGuerrilla = 4;

  explicit CNativeManager(Level* level);
  ~CNativeManager() override;
  // Set-up after construction: the hold flag and the display counter start at 0.
  void Init() override;
  void ResetForLevel() override;
  void Load() override;
  void Unload() override;
  void builder() override;
  // The old man's scroll over the frame; nothing in a level without him.
  void DrawScroll(Screen* screen);

  CNative* Instance(int n) const { return m_instances.At(n); }
  COldManNative* OldMan() const { return m_lpOldMan; }
  int TypeFlags() const { return m_nTypeFlags; }

  // The hold flag: an old man was placed, so the level's last exit ends in his scroll scene
  // instead of the map. Cleared by the return to the map.
  int m_fOldMan = 0;

 private:
  void LoadKind(int flag);
  void DeleteInstances();

  COldManNative* m_lpOldMan = nullptr;
  int m_nTypeFlags = 0;
  CInstancePool<CNative> m_instances;
};
