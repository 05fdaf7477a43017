// CHedgeHog: a walking hedgehog. It walks its platform, turning at walls and ledges,
// watches at the end of a walk cycle, then charges the hero when the hero is close ahead,
// or turns round when the hero is far behind. Its spikes, a second frame written into
// the actor map, belong to a nut of its own that is never launched, so that the spikes
// hurt the hero as a nut does while the body stays an ordinary creature. A stunned
// hedgehog has no spikes.
#pragma once
#include "creatures/ground_creature.h"

class CNut;

class CHedgeHog : public CGroundCreature {
 public:
  static constexpr int kBand = 5718000;
  static constexpr int kDropTable = 13;
  static constexpr int kSlots = 10;
  // The spike sprites, by state and side.
  enum Spikes { kSpikesWalkLeft, kSpikesWalkRight, kSpikesWatchLeft, kSpikesWatchRight, kSpikesAttackLeft,
                kSpikesAttackRight, kSpikeSprites };

  explicit CHedgeHog(Level* level);
  ~CHedgeHog() override;
  // The hedgehog's tuning from "Stwory.ini".
  void Init() override;
  // Placement: the model's with the spike sprites (kSpikeSprites of them, by Spikes).
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, Sprite* const* spikes, CSoundLabels* sounds);

  CNut* lpSpikeOwner = nullptr;
  Sprite* const* m_lpSpikes = nullptr;
  Sprite* lpSpikeSprite = nullptr;
  double dAttackAcceleration = 0.0;
  int fWatching = 0, fAttacking = 0;
  int nWalkCounter = 0, nWalkTime = 50;

 protected:
  int DropTable() const override { return kDropTable; }
  const char* GroundLabel() const override { return "HedgeHogSndGround"; }
  const char* KilledLabel() const override { return "HedgeHogSndKilled"; }
  int DieSlot(int left) const override { return left ? 6 : 7; }
  int StunSlot(int left) const override { return left ? 8 : 9; }
  void Sink() override;
  void WaterRule(CTheGame* headLeft, CTheGame* headRight) override { DrownUnderShelf(headLeft, headRight); }
  void OnPlaced() override;
  void OnRecover() override;
  void WalkStep() override;
  void ChooseSprite() override;
  void ClearAttack() override { fAttacking = 0; }
  void AfterWrite(Cmanager* actors) override;
  void AfterFrame() override;

 private:
  void WatchTest();
  Sprite* Spike(int which) const { return m_lpSpikes ? m_lpSpikes[which] : nullptr; }
};
