/*
 * Gives the base manager the dragon's type name and build band, and loads the sprites and sounds
 * that CBossDragon later asks for by label.
 */
#include "bosses/boss_dragon_manager.h"

CBossDragonManager::CBossDragonManager(Level* level) : CBossManager(level, "BossDragon", CBossDragon::kBand) {}

// The dragon plays no defeat jingle, so it loads none.
void CBossDragonManager::LoadShared() {
  // The first string must match the label used in CBossDragon exactly; Place looks the sprites up
  // by it.
  m_spriteLabels.Load("BossDragonSprNeck", "sprBossDragonNeck");
  m_spriteLabels.Load("BossDragonSprHead", "sprBossDragonHead");
  m_spriteLabels.Load("BossDragonSprMissile", "sprBossDragonMissile");
  m_sounds.Load("BossDragonSndDie", "sndDragonDie");
  m_sounds.Load("BossDragonSndKlapPaszcza", "sndDragonKlapPaszcza");
  m_sounds.Load("BossDragonSndFire", "sndDragonFire");
  m_sounds.Load("BossDragonSndDostal", "sndDragonDostal");
  m_sounds.Load("BossDragonSndJumpOnHead", "sndDragonJumpOnHead");
  m_sounds.Load("BossDragonSndHide", "sndDragonHide");
  m_sounds.Load("BossDragonSndShow", "sndDragonShow");
}
