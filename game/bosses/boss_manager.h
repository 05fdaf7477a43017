// CBossManager<T>: the manager every boss kind shares, a placed manager of one boss per
// record of the boss's type (the kind's labelled sprites and sounds loaded only when the
// level holds such a record). The builder places a record's boss when the level offers
// it, takes the record out of the level's offer and steps the display counter. Boss
// managers register with the level after every other manager.
//
// A kind whose bosses are placed differently (bounds) overrides Place, one that tests the
// build band WantsBuild.
#pragma once
#include <cstddef>
#include <initializer_list>

#include "base/placed_manager.h"

template <class T>
class CBossManager : public CPlacedManager<T> {
 public:
  // typeName: the one level type of the boss, also its name and registration pattern;
  // band: its display band (the counter is added to it).
  CBossManager(Level* level, const char* typeName, int band) : CBossManager(level, typeName, band, {typeName}) {}
  CBossManager(Level* level, const char* typeName, int band, std::initializer_list<const char*> masks)
      : CPlacedManager<T>(level, typeName, typeName, masks), m_nBand(band) {
    this->m_fRegisterLast = 1;
  }

  // The per-level clear: besides the placed manager's, the bosses forget the level's scan.
  void Unload() override {
    CPlacedManager<T>::Unload();
    this->m_aIndexMap.Destruct();
    this->m_nCount = 0;
  }

  void builder() override {
    T* boss = this->BeginPlacement(nullptr);
    if (!boss || !WantsBuild(*boss)) return;
    Place(*boss, this->TakeDisplayPriority(m_nBand));
    this->EndPlacement();
  }

  int Band() const { return m_nBand; }

 protected:
  // Loads the kind's tables of {file key, label} pairs: sprites, then sounds.
  template <std::size_t Sprites_, std::size_t Sounds_>
  void LoadLabelled(const char* const (&sprites)[Sprites_][2], const char* const (&sounds)[Sounds_][2]) {
    for (const auto& sprite : sprites) this->m_spriteLabels.Load(sprite[1], sprite[0]);
    for (const auto& sound : sounds) this->m_sounds.Load(sound[1], sound[0]);
  }
  // 0 leaves the record being built in the level's offer (a band test), untouched.
  virtual int WantsBuild(T& /*boss*/) { return 1; }
  // Places the boss of the record being built.
  virtual void Place(T& boss, int displayPriority) {
    boss.Place(displayPriority, &this->m_spriteLabels, &this->m_sounds);
  }

 private:
  int m_nBand;
};
