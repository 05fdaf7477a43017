// CAirManager<T>: the manager of an immune flying kind (the eagle, the ghost): one prepared
// creature per record, its sprites and sounds under labels, built in the band beyond the
// view. The band is tested on the sprite the creature will face the hero with; a built
// record is taken out of the level by clearing its active bit.
#pragma once
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/placed_manager.h"
#include "creatures/air_creature.h"
#include "hero/kezo.h"

template <class T>
class CAirManager : public CPlacedManager<T> {
 public:
  using Labels = std::vector<std::pair<const char*, const char*>>;  // label, key

  // bandRight: the sprite label tested for a record left of the hero (the creature will
  // face right), bandLeft for one right of him.
  CAirManager(Level* level, const char* name, const char* typeName, const char* mask, Labels sprites, Labels sounds,
              const char* bandRight, const char* bandLeft)
      : CPlacedManager<T>(level, name, typeName, {mask}),
        m_sprites(std::move(sprites)),
        m_soundKeys(std::move(sounds)),
        m_lpszBandRight(bandRight),
        m_lpszBandLeft(bandLeft) {}

  void builder() override {
    Lobject* record = Buildable::bo;
    if (!record || !this->m_spriteLabels.Size()) return;
    const bool heroRight = g_lpKezo && record->x < g_lpKezo->dX;
    T* creature = this->BeginPlacement(this->m_spriteLabels.Get(heroRight ? m_lpszBandRight : m_lpszBandLeft));
    if (!creature) return;
    Place(*creature, *record);
  }

 protected:
  // The kind's placement and how the built record leaves the level: by default it is
  // placed from its record and its active bit is cleared.
  virtual void Place(T& creature, Lobject& record) {
    // Kinds placed with more than the table pointers override this.
    if constexpr (requires { creature.Init(0, 0, &this->m_spriteLabels, &this->m_sounds); }) {
      creature.Init(Buildable::bo_num, this->TakeDisplayPriority(T::kBand), &this->m_spriteLabels, &this->m_sounds);
      record.type &= static_cast<std::uint16_t>(~Lobject::type_active);
      ++Buildable::bo_mustupdate;
    }
  }

  void LoadShared() override {
    for (const auto& [label, key] : m_sprites) this->m_spriteLabels.Load(label, key);
    for (const auto& [label, key] : m_soundKeys) this->m_sounds.Load(label, key);
  }

 private:
  Labels m_sprites;
  Labels m_soundKeys;
  const char* m_lpszBandRight;
  const char* m_lpszBandLeft;
};
