// CTurtle: a turtle that waits in its shell until a weak hit wakes it: it jumps up, stands
// up in the air facing the way the hero faces and, once it lands, runs at its level speed.
// Running on the ground it is a moving platform (kind 0x100 in the platform map) that the
// hero and the creatures ride; after "Zasieg" ground ticks it hops and lies down again at
// the end of a run cycle. A waiting shell (kind 0x4000 in the actor map) can be carried
// and thrown; sliding, it knocks what it touches with Kill and gets up running. It cannot
// be stunned or killed.
#pragma once
#include "creatures/ground_creature.h"

class CTurtle : public CGroundCreature {
 public:
  static constexpr int kBand = 5740000;
  static constexpr int kSlots = 8;
  // Sprite slots, left then right of each: run, lie down, stand up, wait.
  enum Slot { kRunSlot = 0, kDownSlot = 2, kUpSlot = 4, kWaitSlot = 6 };
  // The build band is tested with the waiting shell.
  static constexpr int kBandSlot = kWaitSlot;
  static constexpr int kPlacedPriority = 5;
  static constexpr int kAwakePriority = 9;

  explicit CTurtle(Level* level);
  // Reads the turtle's tuning from "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder: waiting in its shell.
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  void Throw(Cmanager* cm, int dir, double a, double b) override;
  // No death of its own: Kill changes nothing.
  int Kill(double knockBackVx) override;
  // 2 when it wakes a waiting turtle, else 0.
  int Hit(double hitVx, double strength) override;
  // It is handed back to the level as soon as it parks.
  int WakeUp() override;

  double dVX = 0.0, dVY = 0.0;  // its own speed; dVY positive upward
  int fWaiting = 1, fStandUp = 0, fLieDown = 0, fLieHop = 0;
  int fStartSounded = 0, fStopSounded = 0;
  int nRunCounter = 0;
  int nRange = 0;
  int nThrowBonus = 10;

 protected:
  int DropTable() const override { return 0; }
  const char* GroundLabel() const override { return "SndTurtleGround"; }
  const char* KilledLabel() const override { return "SndTurtleStop"; }

 private:
  int Frames(int slot) const;
  void ChooseSprite();
  void AnimationStep();
  void RunningStep();
  void TurtleTerrainMove(Cmanager* platforms, Cmanager* actors);
};
