// CSpider and CSpiderTwo: walking spiders. A spider walks for a while, stops at the end of
// a walk cycle to watch and sniff, then charges at a hero close ahead of it, or turns round
// when the hero is far behind, and walks on. It turns at walls and at ledges, so it keeps
// to its platform. Placed inside a container it waits there, inert and unseen, until the
// container pops it out. The rest is the ground-creature model; the two kinds differ only
// in their names and in the spider's power-up drop.
#pragma once
#include "creatures/ground_creature.h"

class CSpider : public CGroundCreature {
 public:
  // What tells the two kinds apart.
  struct Names {
    const char* prefix;        // "Spider": sound labels and messages
    const char* motion;        // ini sections
    const char* shadow;
    int band;                  // display band
    int dropTable;             // 0: drops nothing
    const char* legsMessage;   // a sound source refused back
    const char* mouthMessage;
  };
  static constexpr int kWalkTime = 50;
  static constexpr int kHeldBit = 0x8000;  // the record's state word: inside a container
  static constexpr double kSight = 220.0;
  static constexpr double kSightHeight = 100.0;
  static const Names kSpiderNames;

  explicit CSpider(Level* level, const Names& names = kSpiderNames);
  // Reads the kind's tuning from "Stwory.ini" (nothing checked: missing values are 0).
  void Init() override;
  // Placement: the model's, then the held flag from the record being built.
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Hit(double hitVx, double strength) override;
  void ReturnToLevel() override;
  const Names& KindNames() const { return m_names; }

  double dAttackAcceleration = 0.0;
  int fWatching = 0;
  int fAttacking = 0;
  int nWalkCounter = 0;
  int nWalkTime = kWalkTime;

 protected:
  int DropTable() const override { return m_names.dropTable; }
  const char* GroundLabel() const override { return m_strGround; }
  const char* KilledLabel() const override { return m_strKilled; }
  int DieSlot(int left) const override { return left ? 6 : 7; }
  void WaterRule(CTheGame* headLeft, CTheGame* headRight) override { DrownUnderShelf(headLeft, headRight); }
  void ClearAttack() override { fAttacking = 0; }

 private:
  void SpiderDisplay();
  // Ends a watch: attack a hero close ahead, turn to one far behind, else walk on.
  void EndWatch();
  // The label's sound on the source when the frame counter stands at 2 of the sprite's cycle.
  void PlayOnThirdFrame(const char* label, int source);

  Names m_names;
  char m_strGround[32] = {};
  char m_strKilled[32] = {};
  char m_strTup[32] = {};
  char m_strNiuch[32] = {};
  char m_strAtak[32] = {};
};

class CSpiderTwo : public CSpider {
 public:
  static const Names kSpiderTwoNames;
  explicit CSpiderTwo(Level* level) : CSpider(level, kSpiderTwoNames) {}
};
