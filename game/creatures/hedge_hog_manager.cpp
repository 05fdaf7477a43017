/*
 * Loads what the hedgehogs share and builds them from their records. The body sprites and sounds
 * go through the base manager, but the spike sprites are held in an array here and are deleted by
 * this class, on Unload or destruction.
 */
#include "creatures/hedge_hog_manager.h"

namespace {
// CHedgeHog picks these by index: walking 0 and 1, watching 2 and 3, charging 4 and 5, dying 6 and
// 7, stunned 8 and 9.
constexpr const char* kHedgeHogSpriteKeys[CHedgeHog::kSlots] = {
    "sprJezLeft",       "sprJezRight",       "sprJezWatchLeft", "sprJezWatchRight", "sprJezAttackLeft",
    "sprJezAttackRight", "sprJezDieLeft",    "sprJezDieRight",  "sprJezStunLeft",   "sprJezStunRight"};
// In the order of CHedgeHog::Spikes.
constexpr const char* kSpikeKeys[CHedgeHog::kSpikeSprites] = {"sprJezLeftKILL",       "sprJezRightKILL",
                                                              "sprJezWatchLeftKILL",  "sprJezWatchRightKILL",
                                                              "sprJezAttackLeftKILL", "sprJezAttackRightKILL"};
}  // namespace

CHedgeHogManager::CHedgeHogManager(Level* level)
    : CCreatureManager(level, "HedgeHogManager", "HedgeHog", {"HedgeHog*"}) {}

CHedgeHogManager::~CHedgeHogManager() { FreeSpikes(); }

void CHedgeHogManager::FreeSpikes() {
  for (Sprite*& spike : m_apSpikes) {
    delete spike;
    // Nulling lets the destructor run after Unload without deleting a sprite twice.
    spike = nullptr;
  }
}

void CHedgeHogManager::LoadShared() {
  for (const char* key : kHedgeHogSpriteKeys) AddSprite(key);
  for (int i = 0; i < CHedgeHog::kSpikeSprites; ++i) m_apSpikes[i] = CTheGame::LoadSprite(kSpikeKeys[i]);
  // The first name is the label CHedgeHog plays by.
  m_sounds.Load("HedgeHogSndTup", "SndHedgeHogTup");
  m_sounds.Load("HedgeHogSndNiuch", "SndHedgeHogWatch");
  m_sounds.Load("HedgeHogSndAtak", "SndHedgeHogAtak");
  m_sounds.Load("HedgeHogSndKilled", "SndHedgeHogDie");
  m_sounds.Load("HedgeHogSndGround", "SndHedgeHogGround");
}

void CHedgeHogManager::Unload() {
  CCreatureManager::Unload();
  FreeSpikes();
}

// Passes the array itself, to which the hedgehogs keep a pointer.
void CHedgeHogManager::builder() { BuildCreature(CHedgeHog::kBand, 0, 1, static_cast<Sprite* const*>(m_apSpikes)); }
