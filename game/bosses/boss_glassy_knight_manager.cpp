/*
 * Names the sprites and sounds of the glassy knight and loads them under the labels its code asks
 * for. Each row holds the file key first and the label second; LoadLabelled swaps them for the
 * label stores. The boss finds its pictures and sounds by these exact strings, so a label must be
 * changed in both places.
 */
#include "bosses/boss_glassy_knight_manager.h"

void CBossGlassyKnightManager::LoadShared() {
  static const char* const kSprites[][2] = {
      {"sprBossGlassyKnightCzeka", "BossGlassyKnightSprCzeka"},
      {"sprBossGlassyKnightStoi", "BossGlassyKnightSprStoi"},
      {"sprBossGlassyKnightWyskakuje", "BossGlassyKnightSprWyskakuje"},
      {"sprBossGlassyKnightUderza", "BossGlassyKnightSprUderza"},
      {"sprBossGlassyKnightRosnieMiecz", "BossGlassyKnightSprRosnieM"},
      {"sprBossGlassyKnightRzuca", "BossGlassyKnightSprRzucaM"},
      {"sprBossGlassyKnightRozpada", "BossGlassyKnightSprRozpada"},
      {"sprBossGlassyKnightWstajeZ", "BossGlassyKnightSprWstajeZ"},
      {"sprBossGlassyKnightUmiera", "BossGlassyKnightSprUmiera"},
      {"sprBossGlassyKnightMiecz", "BossGlassyKnightSprMiecz"},
      {"sprBossGlassyKnightNoga", "BossGlassyKnightSprNoga"},
  };
  // The leg plays its landing under the key's own label from this table.
  static const char* const kSounds[][2] = {
      {"sndBGlKniLeg", "KeySndGround"},
      {"sndBossDefeated", "SndBossDefeated"},
      {"sndBGlKniStoi", "sndBossGlassyKnightStoi"},
      {"sndBGlKniRozpadBossa", "sndBossGlassyKnightRozpadBossa"},
      {"sndBGlKniWyskok", "sndBossGlassyKnightWyskok"},
      {"sndBGlKniRzucaMieczem", "sndBossGlassyKnightRzucaMieczem"},
      {"sndBGlKniUderza", "sndBossGlassyKnightUderza"},
      {"sndBGlKniRosnieMiecz", "sndBossGlassyKnightRosnieMiecz"},
      {"sndBGlKniWstajeBezNogi", "sndBossGlassyKnightWstajeBezNogi"},
      {"sndBGlKniWstajeZNoga", "sndBossGlassyKnightWstajeZNoga"},
  };
  // The table sizes are deduced from the arrays, so a new row needs no count changed.
  LoadLabelled(kSprites, kSounds);
}
