// What a contact costs the hero. Until the creatures and the damage rules come, a contact
// is let go; the recovery after a hit and the immortality countdown and sparkle run.
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "shell/camera.h"
#include "shell/globals.h"

void CKezo::CollisionWMonsters(Cmanager* cm1) {
  qelCHECK_TEXT(cm1 != nullptr, "wskShelf", "KEZO - nulowy wskaznik do managera kolizji polek", qelMsgAssertionFailed);
  fMonsterContact = fStomp = fLoseHeart = 0;
}

void CKezo::HitRecovery() {
  if (fHurt) {
    fImmortal = 1;
    if (nImmortalTime < 30) fHurt = 0;
  }
  if (fHit && nHearts >= 0 && !fHurt) {
    fFacingLeft = 0;
    dX = dRespawnX;
    dY = dRespawnY;
    fHit = 0;
    if (g_lpCamera) g_lpCamera->JumpTo(dRespawnX - 160.0, dRespawnY - 150.0);
  }
  if (fImmortal && nImmortalTime != 0) {
    --nImmortalTime;
    return;
  }
  fImmortal = 0;
  nImmortalTime = 100;
}

void CKezo::ImmortalBlink() {
  if (fImmortal) {
    DrawSparkle();
  } else {
    dSparkleDX = 0.0;
    dSparkleDY = 0.0;
  }
}
