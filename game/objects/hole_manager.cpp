/*
 * Marks holes in the actor map at every build by writing the record's sprite frame under the
 * shared CHole. EnterRunList has to come first, because builder does nothing without the hole and
 * the actor map kept there.
 */
#include "objects/hole_manager.h"

#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

CHole::CHole() {
  vx = vy = 0.0;
  nKindFlags = kKindHole;
}

CHole::~CHole() { m_lpSprite = nullptr; }

int CHole::Run(Cmanager*, Cmanager*) { return 0; }

CHoleManager::CHoleManager(Level* level) : CObjectManager(level, "HoleManager", {"dziura*"}) {}

CHoleManager::~CHoleManager() {
  delete m_lpHole;
  m_lpHole = nullptr;
}

void CHoleManager::EnterRunList(Cmanager* platforms, Cmanager* actors) {
  m_lpPlatforms = platforms;
  m_lpActors = actors;
  if (!m_lpHole) m_lpHole = new CHole;
  WpiszSieDoRun(0, 0, 0, nullptr, 0, this, 1);
}

// Returns 0: the permanent entry does no work of its own a tick.
int CHoleManager::Run(Cmanager*, Cmanager*) { return 0; }

void CHoleManager::builder() {
  Lobject* record = Buildable::bo;
  Level* level = Buildable::bo_master;
  if (!record || !level || !m_lpHole || !m_lpActors) return;
  m_lpActors->write(record->x, record->y, level->sprites.soper(record->sprite), record->frame, 0, m_lpHole, 0);
}
