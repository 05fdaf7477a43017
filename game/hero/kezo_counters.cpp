// The hero's counters between levels and games: the respawn point, the food refill, the
// packed persistent word of the save slots, and the immortality sparkle.
#include <algorithm>

#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/sprite.h"

// HitRecovery returns the hero here after a lost heart; DeathStep overwrites the point with the
// level's start.
void CKezo::SetRespawnPoint(int px, int py) {
  dRespawnX = px;
  dRespawnY = py;
}

void CKezo::RefillFood() { dFood = dFoodMax; }

// One byte each, from the top: coins, hearts, heart bank, sword. With 12 coins, 3 hearts, a bank
// of 5 and the sword the word is 0x0C030501.
unsigned int CKezo::GetPersistentState() const {
  const unsigned int coins = static_cast<unsigned int>(nCoins) & 0xFFu;
  const unsigned int hearts = static_cast<unsigned int>(nHearts) & 0xFFu;
  const unsigned int bank = static_cast<unsigned int>(nHeartBank) & 0xFFu;
  return (coins << 24) | (hearts << 16) | (bank << 8) | (fSword == 1 ? 1u : 0u);
}

void CKezo::SetPersistentState(unsigned int word) {
  const int coins = static_cast<int>(word >> 24);
  const int hearts = static_cast<int>((word >> 16) & 0xFFu);
  const int bank = static_cast<int>((word >> 8) & 0xFFu);
  nCoins = std::min(coins, 99);
  // The bank is limited before the hearts because it is their ceiling: 9 saved hearts with a bank
  // of 5 become 5.
  nHeartBank = std::min(bank, kHeartBankMax);
  nHearts = std::min(hearts, nHeartBank);
  if (nCoins != coins || nHeartBank != bank || nHearts != hearts)
    qelLOG('W', "KEZO - saved state %08x out of range: coins %d, hearts %d, heart bank %d kept", word, nCoins,
           nHearts, nHeartBank);
  // The digits are derived from the limited count and must be renewed with it: 47 coins give 7
  // units and 4 tens.
  nCoinsUnits = nCoins % 10;
  nCoinsTens = nCoins / 10;
  if ((word & 0xFFu) == 1) fSword = 1;
}

// The offset bounces inside a box around the hero, 20 to either side and 35 to 45 above dY. Zero
// means not started, which is how ImmortalBlink makes it begin again at the corner. One crossing
// from -20 to 20 takes 19 calls at 2.13 each.
void CKezo::DrawSparkle() {
  if (dSparkleDX == 0.0) dSparkleDX = -20.0;
  if (dSparkleDY == 0.0) dSparkleDY = -45.0;
  if (dSparkleVX == 0.0) dSparkleVX = 2.13;
  if (dSparkleVY == 0.0) dSparkleVY = 1.13;
  dSparkleDX += dSparkleVX;
  dSparkleDY += dSparkleVY;
  if (dSparkleDX >= 20.0) {
    dSparkleDX = 20.0;
    dSparkleVX = -2.13;
  }
  if (dSparkleDX <= -20.0) {
    dSparkleDX = -20.0;
    dSparkleVX = 2.13;
  }
  if (dSparkleDY >= -35.0) {
    dSparkleDY = -35.0;
    dSparkleVY = -1.13;
  }
  if (dSparkleDY <= -45.0) {
    dSparkleDY = -45.0;
    dSparkleVY = 1.13;
  }
  Sprite* sparkle = m_lpSprites[kSprImmortal];
  if (!sparkle) return;
  // Drawn one priority above the body on the way right and one below on the way back, so it seems
  // to circle the hero.
  WpiszSieDoDisplay(dSparkleVX > 0.0 ? kBodyPriority + 1 : kBodyPriority - 1, static_cast<int>(dX + dSparkleDX),
                    static_cast<int>(dY + dSparkleDY), sparkle, nCounter % Frames(kSprImmortal), 0);
}
