// CCreatureManager<T>: a manager of ground creatures of kind T, one placed instance per
// record. Its builder places the record's creature when the record is in the build band
// (tested with the walk sprite toward the hero), with the speed nibble of the record's
// parameter word, resistance 10.0 and the kind's display band.
#pragma once
#include "creatures/ground_creature.h"
#include "hero/kezo.h"
#include "objects/placed_manager.h"
#include "shell/globals.h"

template <class T>
class CCreatureManager : public CPlacedManager<T> {
 public:
  using CPlacedManager<T>::CPlacedManager;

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
