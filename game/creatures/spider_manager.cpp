/*
 * Loads the sprites and sounds of one spider kind under the kind's own prefix and builds its
 * spiders from level records. The builder reads the record now on offer in Buildable, tests it
 * against the build band, and only then takes an object and initialises it between BeginPlacement
 * and EndPlacement.
 */
#include "creatures/spider_manager.h"

#include "base/globals.h"
#include "hero/kezo.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {

constexpr const char* kSpriteSuffixes[CGroundCreature::kSprites] = {
    "Left", "Right", "WatchLeft", "WatchRight", "AttackLeft", "AttackRight", "DieLeft", "DieRight", "StunLeft",
    "StunRight"};
// Label word <- sound key, the same keys for both kinds.
constexpr const char* kSounds[][2] = {{"SndTup", "SndSpiderTup"},     {"SndNiuch", "SndSpiderWatch"},
                                      {"SndAtak", "SndSpiderAtak"},   {"SndStun", "SndSpiderStun"},
                                      {"SndKilled", "SndSpiderDie"}, {"SndGround", "SndSpiderGround"}};

}  // namespace

template <class T>
void CSpiderKindManager<T>::LoadShared() {
  for (const char* suffix : kSpriteSuffixes) this->AddSprite(("spr" + m_strPrefix + suffix).c_str());
  for (const auto& sound : kSounds) this->m_sounds.Load((m_strPrefix + sound[0]).c_str(), sound[1]);
}

template <class T>
void CSpiderKindManager<T>::builder() {
  Lobject* record = Buildable::bo;
  // Init is handed a full table of kSprites sprites, so nothing is built while the shared set is
  // incomplete.
  if (!record || this->SpriteCount() < CGroundCreature::kSprites) return;
  const int held = (record->status & CSpider::kHeldBit) ? 1 : 0;
  // A record left of the hero is measured with sprite 1, the right-facing one.
  const bool heroRight = g_lpKezo && record->x < g_lpKezo->dX;
  if (!CTheGame::IsInBuildBand(this->SpriteAt(heroRight ? 1 : 0), record->x, record->y, held, 270.0, 150.0, 10.0,
                               10.0))
    return;
  T* spider = this->BeginPlacement(nullptr);
  if (!spider) return;
  Sprite* sprites[CGroundCreature::kSprites];
  for (int i = 0; i < CGroundCreature::kSprites; ++i) sprites[i] = this->SpriteAt(i);
  // Bits 8 to 11 of param: 0x0300 gives 3.
  spider->Init(Buildable::bo_num, record->x, record->y, (record->param >> 8) & 0xf, 10.0,
               this->TakeDisplayPriority(m_nBand), sprites, &this->m_sounds);
  this->EndPlacement();
}

// The member bodies are visible only here, so both kinds are instantiated here for other units to
// link.
template class CSpiderKindManager<CSpider>;
template class CSpiderKindManager<CSpiderTwo>;
