// CBossKnight: the armoured knight. It always faces left, walks toward the hero, lunges in
// attacks and rests after every second one; only a resting knight can be hurt, and each
// hurt makes it shoot fire missiles at the hero. A hero who gets more than 30 pixels past
// it to the right sees it flash back to where it was placed. Three hurts defeat it.
#pragma once
#include "bosses/boss.h"

class CBossKnight : public CBoss {
 public:
  static constexpr int kBand = 102000;
  static constexpr int kLives = 3;
  static constexpr double kWalkSpeed = -2.5;
  static constexpr double kCameraOffset = 110.0, kCameraRange = 150.0;

  explicit CBossKnight(Level* level);

  // Placement by the manager's builder while its record is the one being built.
  void Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  // An attack: while resting it costs a life, otherwise it creaks the armour; once per
  // state either way. Always 1.
  int Kill(double knockBackVx) override;
  int Hit(double hitVx, double strength) override;

  double dWalkSpeed = kWalkSpeed;
  double dStartX = 0.0, dStartY = 0.0;
  int nRestCount = 2, nAttackCount = 2, nShootCount = 2;
  int nLives = kLives;
  int fWalk = 0, fWalkWait = 0, fAttack = 0, fRest = 0, fShoot = 0;
  int fStandAfterAttack = 0, fStandAfterShoot = 0, fHurt = 0, fTeleport = 0;
  int fFresh = 0;  // the state changed since the last attack that reached the knight

 private:
  void ChooseSprite();
  void Change(int& from, int& to);
  void ClearStates();
  void DisplayKnight();
  // Attack when the hero is close, else walk toward him.
  void AttackOrWalk(int& from);
  void Walk();
  void WalkWait();
  void Attack();
  void Rest();
  void StandAfterAttack();
  void Shoot();
  void StandAfterShoot();
  void Hurt();
  void Teleport();
  void Die();
  void FireMissile();
  double HeroX() const;
};
