// CBossManager<T, Sprites>: the manager every boss kind shares. The level scan gives each
// record of the boss's type one boss object (created and set up when the level loads,
// with the kind's sprites and sounds loaded only when the level holds such a record); the
// builder places a record's boss when the level offers it, takes the record out of the
// level's offer and steps the display counter. Boss managers register with the level
// after every other manager.
//
// Sprites is the sprite table the bosses share (label to sprite): CSpriteLabels, or a
// table of the kind's own that offers Load(label, key) and FreeAll(). A kind with other
// per-level work overrides Unload; one whose bosses are placed differently (bounds)
// overrides Place, one that tests the build band WantsBuild.
#pragma once
#include <cstddef>
#include <initializer_list>

#include "base/object_manager.h"
#include "base/sprite_labels.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

template <class T, class Sprites = CSpriteLabels>
class CBossManager : public CObjectManager {
 public:
  // typeName: the one level type of the boss, also its registration pattern; band: its
  // display band (the counter is added to it).
  CBossManager(Level* level, const char* typeName, int band)
      : CBossManager(level, typeName, band, {typeName}) {}
  CBossManager(Level* level, const char* typeName, int band, std::initializer_list<const char*> masks)
      : CObjectManager(level, typeName, masks), m_lpszTypeName(typeName), m_nBand(band) {
    m_fRegisterLast = 1;
  }
  ~CBossManager() override { DeleteBosses(); }

  void Load() override {
    DeleteBosses();
    ScanLevel({m_lpszTypeName});
    if (m_nCount == 0) return;
    m_arrayBosses.Construct(static_cast<DWORD>(m_nCount));
    if (!m_arrayBosses.GetData()) {
      m_nCount = 0;
      return;
    }
    LoadShared();
    for (int n = 0; n < m_nCount; ++n) {
      m_arrayBosses[n] = new T(lpLevel);
      m_arrayBosses[n]->Init();
    }
  }

  // The per-level clear: the bosses, the index map, the sprites and the sounds.
  void Unload() override {
    DeleteBosses();
    m_aIndexMap.Destruct();
    m_nCount = 0;
    m_hashSprites.FreeAll();
    m_sounds.ReleaseAll();
  }

  void builder() override {
    if (!Buildable::bo) return;
    T* boss = Boss(BuildIndex(Buildable::bo_num));
    if (!boss || !WantsBuild(*boss)) return;
    Place(*boss, TakeDisplayPriority(m_nBand));
    Buildable::bo_setactive(0);
  }

  // Boss n of this level, or null.
  T* Boss(int n) const {
    return n >= 0 && n < static_cast<int>(m_arrayBosses.GetSize()) ? m_arrayBosses.m_lpData[n] : nullptr;
  }
  int BossCount() const { return m_nCount; }
  const char* TypeName() const { return m_lpszTypeName; }
  int Band() const { return m_nBand; }
  Sprites& SpriteTable() { return m_hashSprites; }
  CSoundLabels& SoundTable() { return m_sounds; }

 protected:
  // The kind's sprites (into m_hashSprites) and sounds (into m_sounds), loaded only for a
  // level that holds the boss.
  virtual void LoadShared() {}
  // Loads the kind's tables of {file key, label} pairs: sprites, then sounds.
  template <std::size_t Sprites_, std::size_t Sounds_>
  void LoadLabelled(const char* const (&sprites)[Sprites_][2], const char* const (&sounds)[Sounds_][2]) {
    for (const auto& sprite : sprites) m_hashSprites.Load(sprite[1], sprite[0]);
    for (const auto& sound : sounds) m_sounds.Load(sound[1], sound[0]);
  }
  // 0 leaves the record being built in the level's offer (a band test), untouched.
  virtual int WantsBuild(T& /*boss*/) { return 1; }
  // Places the boss of the record being built.
  virtual void Place(T& boss, int displayPriority) { boss.Place(displayPriority, &m_hashSprites, &m_sounds); }

  void DeleteBosses() {
    for (int n = 0; n < static_cast<int>(m_arrayBosses.GetSize()); ++n) {
      delete m_arrayBosses.m_lpData[n];
      m_arrayBosses.m_lpData[n] = nullptr;
    }
    m_arrayBosses.Destruct();
  }

  Sprites m_hashSprites;
  qelCArray<T*> m_arrayBosses;

 private:
  const char* m_lpszTypeName;
  int m_nBand;
};
