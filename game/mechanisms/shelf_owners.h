// The collision owners that shelves are written under: no behaviour beyond their kind bits,
// which tell the hero and the creatures what kind of shelf they touch. A kind-2 owner can
// also be given a sprite of its own (the big chest places one) and then draws it.
#pragma once
#include "shell/the_game.h"

class CShelfOwner : public CTheGame {
 public:
  explicit CShelfOwner(int kind);
  ~CShelfOwner() override;
  // Draws the owner's sprite when it has one; run priority unchanged.
  int Run(Cmanager* platforms, Cmanager* actors) override;

  Sprite* m_lpSprite = nullptr;  // not owned
  int m_nFrame = 0;
};

class CShelfKind1 : public CShelfOwner {
 public:
  CShelfKind1() : CShelfOwner(kKindShelf1) {}
};

class CShelfKind2 : public CShelfOwner {
 public:
  CShelfKind2() : CShelfOwner(kKindShelfSolid) {}
  void Init(double px, double py, Sprite* sprite, int frame);
};

class CShelfKind8 : public CShelfOwner {
 public:
  CShelfKind8() : CShelfOwner(kKindCameraStop) {}
};

class CShelfKind64 : public CShelfOwner {
 public:
  CShelfKind64() : CShelfOwner(kKindAnimatedShelf) {}
};
