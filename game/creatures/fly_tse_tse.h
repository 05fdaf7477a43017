// CFlyTseTse: the fly. It flies the mosquito's figures (CFigureFlyer) with a buzz that
// loops while it flies, and shows a die sprite of its own once killed. Its wing cycle runs
// on a counter that only placement and a kill restart.
#pragma once
#include "creatures/figure_flyer.h"

class CFlyTseTse : public CFigureFlyer {
 public:
  static constexpr int kBand = 5726000;
  static constexpr int kRunPriority = 8;
  static constexpr int kDropTable = 6;

  explicit CFlyTseTse(Level* level);
  ~CFlyTseTse() override;

  // Placement by the manager's builder while its record is the one being built.
  void Init(int recordNumber, double px, double py, int figure, int angleSpeed, int displayPriority, Sprite* fly,
            Sprite* die, CSoundLabels* sounds);
  using CFigureFlyer::Init;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Kill(double knockBackVx) override;
  int WakeUp() override;
  void ReturnToLevel() override;
  void Silence() override;

  Sprite* lpSprFly = nullptr;
  Sprite* lpSprDie = nullptr;
  int nCounter = 0;  // the animation counter; the frame shown is it modulo the sprite's count

 private:
  void Buzz();
  // The sprite of this tick: the die sprite, held on its last frame, once dead.
  void ChooseSprite();
};
