// CHoleManager: the manager of the holes ("dziura*" records). It places no objects: every
// build of a hole record writes the record's sprite frame into the actor map under the one
// shared CHole, whose kind tells the hero it has stepped into a hole. The record stays
// active, so the level offers it again at every look.
#pragma once
#include "base/object_manager.h"

// The owner of hole pixels in the actor map; never placed or run.
class CHole : public CTheGame {
 public:
  CHole();
  ~CHole() override;
  int Run(Cmanager* platforms, Cmanager* actors) override;

  Sprite* m_lpSprite = nullptr;  // not the hole's
};

class CHoleManager : public CObjectManager {
 public:
  explicit CHoleManager(Level* level);
  ~CHoleManager() override;
  // Each level start: keeps the maps, creates the shared hole once and enters the run list
  // as a permanent entry.
  void EnterRunList(Cmanager* platforms, Cmanager* actors);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void builder() override;

  CHole* Hole() const { return m_lpHole; }

 private:
  Cmanager* m_lpPlatforms = nullptr;
  Cmanager* m_lpActors = nullptr;
  CHole* m_lpHole = nullptr;
};
