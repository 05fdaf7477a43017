// CFigureFlyerManager<T>: the manager of a kind that flies the flight figures (the
// mosquito, the fly, the wasp): the flying creatures' manager (CAirManager: one prepared
// flyer per record, sprites and sounds under labels) over the kind's nine level types (its
// name alone and with the digits 1 to 8, all alike), built in a band beyond the view that
// reaches farther than the other creatures'. A built record leaves the level while its
// flyer lives.
#pragma once
#include <array>
#include <string>
#include <utility>

#include "creatures/air_manager.h"

template <class T>
class CFigureFlyerManager : public CAirManager<T> {
 public:
  using Labels = typename CAirManager<T>::Labels;
  // The sprite label the band test is made on, and the band's outer margins (the inner
  // ones are 110 by 110 for every kind).
  struct Band {
    const char* spriteLabel;
    double outerX, outerY;
  };
  static constexpr double kInner = 110.0;

  CFigureFlyerManager(Level* level, const char* name, const char* typeName, const char* mask, Labels sprites,
                      Labels sounds, Band band)
      : CAirManager<T>(level, name, typeName, mask, std::move(sprites), std::move(sounds), band.spriteLabel,
                       band.spriteLabel),
        m_band(band) {
    m_types[0] = typeName;
    for (int n = 1; n <= 8; ++n) m_types[static_cast<std::size_t>(n)] = typeName + std::to_string(n);
  }

  void builder() override {
    Lobject* record = Buildable::bo;
    if (!record || !this->SpriteTable().Size()) return;
    Sprite* bandSprite = this->SpriteTable().Get(m_band.spriteLabel);
    if (!bandSprite ||
        !CTheGame::IsInBuildBand(bandSprite, record->x, record->y, 0, m_band.outerX, m_band.outerY, kInner, kInner))
      return;
    T* flyer = this->BeginPlacement(nullptr);
    if (!flyer) return;
    const int figure = record->param & 0xff;
    const int angleSpeed = (record->param >> 8) & 0xf;
    PlaceFlyer(*flyer, *record, figure, angleSpeed, this->TakeDisplayPriority(T::kBand));
    this->EndPlacement();
  }

 protected:
  // The kind's placement of a flyer from the record being built.
  virtual void PlaceFlyer(T& flyer, const Lobject& record, int figure, int angleSpeed, int displayPriority) = 0;

  int ScanTypes() override {
    const auto& t = m_types;
    return this->ScanLevel({t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str(),
                            t[6].c_str(), t[7].c_str(), t[8].c_str()});
  }

 private:
  Band m_band;
  std::array<std::string, 9> m_types;
};
