// CCreatureManager<T>: the manager of a ground creature whose instances T are placed by
// the common creature builder: the build band tested with T's band sprite for the side
// the hero stands on (T::kBandSlot facing left, the next slot facing right), placement
// with the record's aux nibble, resistance 10.0, T::kBand + the display counter, the
// manager's T::kSpriteCount sprites and its sounds. A kind adds its sprites and sounds.
#pragma once
#include "hero/kezo.h"
#include "objects/placed_manager.h"
#include "shell/globals.h"

template <class T>
class CCreatureManager : public CPlacedManager<T> {
 public:
  using CPlacedManager<T>::CPlacedManager;

  void builder() override {
    const Lobject* record = Buildable::bo;
    if (!record || this->SpriteCount() < T::kSpriteCount) return;
    const bool heroLeft = !g_lpKezo || g_lpKezo->dX <= record->x;
    T* creature = this->BeginPlacement(this->SpriteAt(heroLeft ? T::kBandSlot : T::kBandSlot + 1));
    if (!creature) return;
    Sprite* sprites[T::kSpriteCount];
    for (int i = 0; i < T::kSpriteCount; ++i) sprites[i] = this->SpriteAt(i);
    creature->Init(Buildable::bo_num, record->x, record->y, (record->param >> 8) & 0xf, 10.0,
                   this->TakeDisplayPriority(T::kBand), sprites, &this->m_sounds);
    this->EndPlacement();
  }
};
