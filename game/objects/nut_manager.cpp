#include "objects/nut_manager.h"

#include "korvel_Diag.h"

// The pool is not built yet: a launch is reported once and nothing flies.
namespace {
void ReportNoPool() {
  static int reported = 0;
  if (reported) return;
  reported = 1;
  qelLOG('W', "NutManager: projectiles are not built yet; nothing is launched");
}
}  // namespace

void NutManager::Shoot(double, double, double, double, Sprite*, CTheGame*) { ReportNoPool(); }

void NutManager::ShootWithGravity(double, double, double, double, double, Sprite*, CTheGame*) { ReportNoPool(); }

void NutManager::ShootAt(double, double, double, double, double, double, double, Sprite*, CTheGame*, Sprite*, int) {
  ReportNoPool();
}
