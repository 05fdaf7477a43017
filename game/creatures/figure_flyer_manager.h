// CFigureFlyerManager<T>: the manager of a kind that flies the flight figures (the
// mosquito, the fly, the wasp): one prepared flyer per record of its nine level types (the
// kind's name alone and with the digits 1 to 8, all alike), its sprites and sounds under
// labels, built in a band beyond the view that reaches farther than the other creatures'.
// A built record leaves the level while its flyer lives.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "objects/placed_manager.h"
#include "objects/sprite_labels.h"

template <class T>
class CFigureFlyerManager : public CPlacedManager<T> {
 public:
  using Labels = std::vector<std::pair<const char*, const char*>>;  // label, key
  // The sprite label the band test is made on, and the band's outer margins (the inner
  // ones are 110 by 110 for every kind).
  struct Band {
    const char* spriteLabel;
    double outerX, outerY;
  };
  static constexpr double kInner = 110.0;

  CFigureFlyerManager(Level* level, const char* name, const char* typeName, const char* mask, Labels sprites,
                      Labels sounds, Band band)
      : CPlacedManager<T>(level, name, typeName, {mask}),
        m_sprites(std::move(sprites)),
        m_soundKeys(std::move(sounds)),
        m_band(band) {
    m_types[0] = typeName;
    for (int n = 1; n <= 8; ++n) m_types[static_cast<std::size_t>(n)] = typeName + std::to_string(n);
  }

  void Unload() override {
    CPlacedManager<T>::Unload();
    m_spriteLabels.FreeAll();
  }

  void builder() override {
    Lobject* record = Buildable::bo;
    if (!record || !m_spriteLabels.Size()) return;
    Sprite* bandSprite = m_spriteLabels.Get(m_band.spriteLabel);
    if (!bandSprite ||
        !CTheGame::IsInBuildBand(bandSprite, record->x, record->y, 0, m_band.outerX, m_band.outerY, kInner, kInner))
      return;
    T* flyer = this->BeginPlacement(nullptr);
    if (!flyer) return;
    const int figure = record->param & 0xff;
    const int angleSpeed = (record->param >> 8) & 0xf;
    Place(*flyer, *record, figure, angleSpeed, this->TakeDisplayPriority(T::kBand));
    this->EndPlacement();
  }

  CSpriteLabels& SpriteTable() { return m_spriteLabels; }
  CSoundLabels& SoundTable() { return this->m_sounds; }

 protected:
  // The kind's placement of a flyer from the record being built.
  virtual void Place(T& flyer, const Lobject& record, int figure, int angleSpeed, int displayPriority) = 0;

  void LoadShared() override {
    for (const auto& [label, key] : m_sprites) m_spriteLabels.Load(label, key);
    for (const auto& [label, key] : m_soundKeys) this->m_sounds.Load(label, key);
  }

  int ScanTypes() override {
    const auto& t = m_types;
    return this->ScanLevel({t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str(),
                            t[6].c_str(), t[7].c_str(), t[8].c_str()});
  }

 private:
  CSpriteLabels m_spriteLabels;
  Labels m_sprites;
  Labels m_soundKeys;
  Band m_band;
  std::array<std::string, 9> m_types;
};
