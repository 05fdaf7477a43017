/*
 * Names the sprites and sounds of the knight boss and hands both tables to LoadLabelled. The first
 * string of a row is the file key, the second the label that CBossKnight uses in SpriteOf, PlayOn
 * and DefeatedFlow. A label that differs from the one used there would not be the one loaded here.
 */
#include "bosses/boss_knight_manager.h"

void CBossKnightManager::LoadShared() {
  // The stand states are shortened in the file keys only, as in StdAftAtk; their labels are
  // written out in full.
  static const char* const kSprites[][2] = {
      {"sprBossKnightDie", "BossKnightSprDie"},
      {"sprBossKnightWalk", "BossKnightSprWalk"},
      {"sprBossKnightWalkWait", "BossKnightSprWalkWait"},
      {"sprBossKnightAttack", "BossKnightSprAttack"},
      {"sprBossKnightRest", "BossKnightSprRest"},
      {"sprBossKnightStdAftAtk", "BossKnightSprStandAfterAttack"},
      {"sprBossKnightShoot", "BossKnightSprShoot"},
      {"sprBossKnightStdAftSht", "BossKnightSprStandAfterShoot"},
      {"sprBossKnightHit", "BossKnightSprHit"},
      {"sprBossKnightFireMissile", "BossKnightSprFireMissile"},
      {"sprBossKnightTeleport", "BossKnightSprTeleport"},
  };
  static const char* const kSounds[][2] = {
      {"sndBossKnightDie", "BossKnightSndDie"},
      {"sndBossKnightWalk", "BossKnightSndWalk"},
      {"sndBossKnightWalkWait", "BossKnightSndWalkWait"},
      {"sndBossKnightAttack", "BossKnightSndAttack"},
      {"sndBossKnightRest", "BossKnightSndRest"},
      {"sndBossKnightStdAftAtk", "BossKnightSndStandAfterAttack"},
      {"sndBossKnightShoot", "BossKnightSndShoot"},
      {"sndBossKnightStdAftSht", "BossKnightSndStandAfterShoot"},
      {"sndBossKnightHit", "BossKnightSndHit"},
      {"sndBossKnightTeleport", "BossKnightSndTeleport"},
      {"sndBossKnightArmorCreak", "BossKnightSndArmorCreak"},
      {"sndBossDefeated", "SndBossDefeated"},
  };
  LoadLabelled(kSprites, kSounds);
}
