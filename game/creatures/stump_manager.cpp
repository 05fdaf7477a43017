/*
 * Gives the creature manager template the stumps' names, sprites and sounds, and builds the
 * creatures with the walk slots 6 and 7.
 */
#include "creatures/stump_manager.h"

namespace {
// CStump picks sprites by position, left at the even slot and right after it: stun is 10 and 11,
// die 12 and 13.
constexpr const char* kStumpSpriteKeys[CStump::kSlots] = {
    "SprStumpAtackL", "SprStumpAtackR", "SprStumpUpL",   "SprStumpUpR",   "SprStumpDownL",
    "SprStumpDownR",  "SprStumpGoL",    "SprStumpGoR",   "SprStumpOpenL", "SprStumpOpenR",
    "SprStumpStunL",  "SprStumpStunR",  "SprStumpDieL",  "SprStumpDieR"};
constexpr const char* kStumpSoundKeys[] = {"SndStumpTupL",   "SndStumpTupR", "SndStumpShoot",
                                      "SndStumpAttack", "SndStumpDie",  "SndStumpGround"};
}  // namespace

CStumpManager::CStumpManager(Level* level) : CCreatureManager(level, "StumpManager", "pieniek", {"Pieniek*"}) {}

void CStumpManager::LoadShared() {
  for (const char* key : kStumpSpriteKeys) AddSprite(key);
  for (const char* key : kStumpSoundKeys) m_sounds.Load(key, key);
}

void CStumpManager::builder() { BuildCreature(CStump::kBand, 6, 7); }
