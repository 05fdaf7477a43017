// The text service's place in the run list. The texts know no game objects, so the shell
// gives them one: an object whose tick is the text service's countdown, entered by the
// service's first SetText after each reset.
#pragma once
#include "base/the_game.h"

class CDrawTexts;

class CDrawTextsRunner : public CTheGame {
 public:
  explicit CDrawTextsRunner(CDrawTexts& texts);
  int Run(Cmanager* platforms, Cmanager* actors) override;

 private:
  CDrawTexts& m_texts;
};

// Hooks the text service to a runner of its own (made once, kept until DropDrawTextsRunner).
void HookDrawTextsToRunList(CDrawTexts& texts);
void DropDrawTextsRunner();
