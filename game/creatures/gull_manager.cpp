/*
 * Turns a level record into a flying gull together with the missile record linked to it.
 * LoadShared has to fill the sprites and sounds first, as builder gives up when fewer than six
 * sprites are present. After that, BeginPlacement hands out a gull, and both ways out from there
 * go through EndPlacement.
 */
#include "creatures/gull_manager.h"

#include "base/globals.h"
#include "hero/kezo.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {
// The order is fixed by CGull: left before right, with dying at 2 and 3 and stunned at 4 and 5.
constexpr const char* kGullSpriteKeys[CGull::kSprites] = {"sprGullLeft",     "sprGullRight",     "sprGullDieLeft",
                                                       "sprGullDieRight", "sprGullStunLeft", "sprGullStunRight"};
constexpr const char* kSounds[] = {"SndGullFly", "SndGullDie", "SndGullShoot", "SndGullStun", "SndGullTakeOff",
                                   "SndGullGround"};
}  // namespace

CGullManager::CGullManager(Level* level) : CPlacedManager(level, "GullManager", "Gull", {"Gull"}) {}

void CGullManager::LoadShared() {
  for (const char* key : kGullSpriteKeys) AddSprite(key);
  for (const char* sound : kSounds) m_sounds.Load(sound, sound);
}

void CGullManager::builder() {
  if (!Buildable::bo || SpriteCount() < CGull::kSprites || !lpLevel) return;
  Lobject& record = *Buildable::bo;
  const bool heroRight = g_lpKezo && record.x < g_lpKezo->dX;
  CGull* gull = BeginPlacement(SpriteAt(heroRight ? 1 : 0));
  if (!gull) return;
  // A gull flies with its missile: without a linked record it is left out of the level.
  const int link = record.link;
  const Lobject* missile = link ? Record(link, "CGull::Init") : nullptr;
  if (!missile) {
    // Reports a missing link only; a link whose record is not found leaves by the same way without
    // this message.
    if (!link)
      Fault("this -> bo_link()", "CGull::Init:  UWAGA!!!   niezlinkowana mewa z pociskiem  (x=%d,y=%d)  !!!", record.x,
            record.y);
    EndPlacement();
    return;
  }
  Sprite* sprites[CGull::kSprites];
  for (int i = 0; i < CGull::kSprites; ++i) sprites[i] = SpriteAt(i);
  const int bombType = lpLevel->typenum("Bomb");
  // A bomb type number of 0 or less never matches.
  const int bomb = bombType > 0 && missile->type_number() == bombType ? 1 : 0;
  // The aux value is bits 8 to 11 of param, so 0x0350 gives 3. Display priorities are taken in
  // twos, leaving the one above for the missile.
  gull->Init(Buildable::bo_num, record.x, record.y, (record.param >> 8) & 0xf, 10.0, TakeDisplayPriority(CGull::kBand, 2),
             sprites, &m_sounds, link, missile->x, missile->y, &lpLevel->sprites.soper(missile->sprite), bomb);
  EndPlacement();
}
