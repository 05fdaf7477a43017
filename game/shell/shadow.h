// CShadow: the shadow under every running object, drawn on the shelves below it. Until
// shadows are built, its stand-in draws none and keeps each object's phase.
#pragma once
#include "shell/the_game.h"

class CShadow : public CTheGame {
 public:
  CShadow() = default;
  ~CShadow() override = default;

  void Load() {}
  void Draw(Cmanager* /*platforms*/, int& /*phase*/, double /*x*/, double /*y*/, int /*size*/, int /*onEdge*/,
            CTheGame* /*object*/) {}
};
