// NutManager: the manager of the nuts, the game's one pool of projectiles. Creatures and
// bosses launch through its three shooting operations.
#pragma once
#include "objects/object_manager.h"

class Sprite;

class NutManager : public CObjectManager {
 public:
  explicit NutManager(Level* level) : CObjectManager(level) {}

  // From (x, y) with exactly the velocity (vx, vy).
  void Shoot(double x, double y, double vx, double vy, Sprite* sprite, CTheGame* shooter);
  // As Shoot, then the flight's gravity.
  void ShootWithGravity(double x, double y, double vx, double vy, double gravity, Sprite* sprite,
                        CTheGame* shooter);
  // Toward (aimX, aimY) at speed, with the flight's gravity and drag; an end sprite (or
  // none) plays where the flight ends; a non-zero noGround lets it pass the platform map.
  void ShootAt(double x, double y, double aimX, double aimY, double speed, double gravity, double drag,
               Sprite* sprite, CTheGame* shooter, Sprite* endSprite, int noGround);
};
