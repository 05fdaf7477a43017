// The collision owners of shelves: objects with no behaviour but their kind bits, under
// which shelf sprites are written into the platform map. The shelf manager shares one of
// each of kinds 1, 2, 8 and 64 among all shelves; the big chest and the rock-pile boss
// place kind-2 owners of their own, the rotator manager writes under a kind-4096 owner.
#pragma once
#include "base/the_game.h"

class CShelfOwner : public CTheGame {
 public:
  explicit CShelfOwner(int kind);
  ~CShelfOwner() override;
  // Draws the owner's sprite, when it was given one and is in the run list.
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Built into the unoptimised release program only: writes the owner's sprite frame into
  // cm under itself and enters the run list at priority 3.
  void Place(Cmanager* cm);

  Sprite* m_lpSprite = nullptr;  // not the owner's
  int m_nFrame = 0;
};

class CShelfKind1 : public CShelfOwner {
 public:
  CShelfKind1() : CShelfOwner(kKindShelf1) {}
};

class CShelfKind2 : public CShelfOwner {
 public:
  CShelfKind2() : CShelfOwner(kKindShelfSolid) {}
  // Places the owner with its own sprite and frame (a big chest's body).
  void Init(double px, double py, Sprite* sprite, int frame);
  using CShelfOwner::Init;
};

class CShelfKind8 : public CShelfOwner {
 public:
  CShelfKind8() : CShelfOwner(kKindCameraStop) {}
};

class CShelfKind64 : public CShelfOwner {
 public:
  CShelfKind64() : CShelfOwner(kKindAnimatedShelf) {}
};

class CShelfKind4096 : public CShelfOwner {
 public:
  CShelfKind4096() : CShelfOwner(kKindCreature) {}
};
