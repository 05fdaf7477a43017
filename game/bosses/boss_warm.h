// CBossWarm: the worm, a boss that lives under the ground at a ring of places that the
// level gives. From time to time it comes up at one of them, chosen at random, facing the
// hero, bites, and then dives at once when its body touched the hero, or else stays up to
// throw a fish at him and then dives. Only while it throws can it be hurt, once a throw;
// the third hurt kills it, and it lies dead where it is for the rest of the level (its
// death does not end the level). Its body is in the actor map in every state, idle
// under the ground and dead included, and touching it hurts the hero.
#pragma once
#include <utility>
#include <vector>

#include "bosses/boss.h"

class CBossWarm : public CBoss {
 public:
  static constexpr int kBand = 100000;
  static constexpr int kComeUpChance = 40;  // comes up on average once in 40 idle ticks

  explicit CBossWarm(Level* level);
  ~CBossWarm() override;

  // The shadow size from "BossWarm.Shadow".
  void Init() override;
  // Placement by the manager's builder: the worm of record num, idle at (px, py) (the
  // place that came into view first), its places the count records of its ring from its
  // own record on.
  void Init(int num, double px, double py, int count, int displayPriority, CSpriteLabels* sprites,
            CSoundLabels* sounds);
  // The plain placement the boss managers offer, at the record being built as a ring of
  // its own (the worm's manager places it from its whole ring instead).
  void Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Hurts the worm only while it throws a fish, once a throw; 1 whether or not.
  int Kill(double vx) override;
  int Hit(double vx, double strength) override;
  void ReturnToLevel() override;
  // The hero was hurt by the worm's body: the bite that touched him ends in a dive.
  void OnHeroHurt() override { fBitHero = 1; }

  int IsIdle() const { return !(fDie || fShow || fHide || fWounder || fAttack); }

  // ---- members, in this order ----
  std::vector<std::pair<double, double>> arrayPlaces;  // the ring's places, then (0, 0)
  int nPlaces = 0;
  int fDie = 0, fShow = 0, fHide = 0, fWounder = 0, fAttack = 0;  // none set: idle
  int fLeft = 0;        // faces left: the hero was left of it when it came up
  int fBitHero = 0;     // its body hurt the hero since it last came up
  int fVulnerable = 1;  // the next hurt during this throw counts
  int nLives = 2;       // a hurt that finds it at 0 kills
  double dxPoc = 0.0, dyPoc = 0.0;  // the fish's start beside and above it
  double dxSpeed = 0.0;
  double dFishGravity = 0.0;

 private:
  void ChooseStateSprite();
  void Idle();
  void Showing();
  void Attacking();
  void Throwing();
  void Hiding();
  void Dying();
  void ThrowFish();
};
