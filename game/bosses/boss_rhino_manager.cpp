/*
 * Loads the rhino's sprites and sounds and finds the two boundaries it charges between. The
 * boundaries hang on a chain of links: the rhino's record points to the first, and that one to the
 * second. WantsBuild checks the chain before the shared builder calls Place, which reads it again
 * for the values.
 */
#include "bosses/boss_rhino_manager.h"

#include <string>

namespace {

const char* const kWords[] = {"Atak", "Dostal", "Kraksa", "Umarl", "Utknal", "Wait", "Wyrywa", "Zawrot"};
const char* const kSides[] = {"Left", "Right"};

}  // namespace

CBossRhinoManager::CBossRhinoManager(Level* level) : CBossManager(level, "BossRhino", CBossRhino::kBand) {}

void CBossRhinoManager::LoadShared() {
  for (const char* word : kWords)
    for (const char* side : kSides) {
      // Atak and Left give the label BossRhinoSprAtakLeft and the file key sprBossRhinoAtakLeft.
      const std::string tail = std::string(word) + side;
      m_spriteLabels.Load(("BossRhinoSpr" + tail).c_str(), ("sprBossRhino" + tail).c_str());
    }
  m_sounds.Load("BossSndDefeated", "sndBossDefeated");
  m_sounds.Load("BossSndAtak", "sndRhinoAtak");
  m_sounds.Load("BossSndKraksa", "sndRhinoKraksa");
  m_sounds.Load("BossSndDostal", "sndRhinoDostal");
  m_sounds.Load("BossSndZawraca", "sndRhinoZawraca");
}

int CBossRhinoManager::Bounds(int* xOne, int* xTwo) {
  const Lobject* rhino = Buildable::bo;
  if (!rhino || rhino->link == 0) {
    Fault("bo_link()", "%s", "BOSS RHINO NOT LINKED");
    return 0;
  }
  const Lobject* first = Record(rhino->link, "BOSS RHINO: the first boundary");
  const Lobject* second = first ? Record(first->link, "BOSS RHINO: the second boundary") : nullptr;
  // The outputs are written only when both records are found.
  if (!second) return 0;
  *xOne = first->x;
  *xTwo = second->x;
  return 1;
}

int CBossRhinoManager::WantsBuild(CBossRhino&) {
  int xOne = 0, xTwo = 0;
  return Bounds(&xOne, &xTwo);
}

void CBossRhinoManager::Place(CBossRhino& boss, int displayPriority) {
  int xOne = 0, xTwo = 0;
  // The result can be ignored because WantsBuild has already accepted this record.
  Bounds(&xOne, &xTwo);
  boss.Place(displayPriority, &m_spriteLabels, &m_sounds, xOne, xTwo);
}
