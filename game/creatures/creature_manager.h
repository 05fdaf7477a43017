// CCreatureManager<T>: a manager of ground creatures of kind T, one placed instance per
// record. Its builder places the record's creature when the record is in the build band
// (tested with T's sprite for the side the hero stands on), with the speed nibble of the
// record's parameter word, resistance 10.0 and the kind's display band. A kind whose
// placement takes only its sprites and sounds (it names T::kBandSlot, the slot facing
// left; the next faces right) uses the builder as it is; the others call BuildCreature
// with what their placement takes besides.
#pragma once
#include "base/globals.h"
#include "base/placed_manager.h"
#include "creatures/ground_creature.h"
#include "hero/kezo.h"

template <class T>
class CCreatureManager : public CPlacedManager<T> {
 public:
  using CPlacedManager<T>::CPlacedManager;

  void builder() override {
    if constexpr (requires { T::kBandSlot; }) BuildCreature(T::kBand, T::kBandSlot, T::kBandSlot + 1);
  }

 protected:
  // extra: what the kind's placement takes between its sprites and its sounds.
  template <class... Extra>
  void BuildCreature(int band, int walkLeftSlot, int walkRightSlot, Extra... extra) {
    const Lobject* record = Buildable::bo;
    if (!record || this->SpriteCount() < T::kSlots) return;
    const bool heroRight = g_lpKezo && record->x < g_lpKezo->dX;
    T* creature = this->BeginPlacement(this->SpriteAt(heroRight ? walkRightSlot : walkLeftSlot));
    if (!creature) return;
    Sprite* sprites[CGroundCreature::kMaxSprites] = {};
    for (int i = 0; i < T::kSlots; ++i) sprites[i] = this->SpriteAt(i);
    creature->Init(Buildable::bo_num, record->x, record->y, (record->param >> 8) & 0xf, 10.0,
                   this->TakeDisplayPriority(band), sprites, extra..., &this->m_sounds);
    this->EndPlacement();
  }
};
