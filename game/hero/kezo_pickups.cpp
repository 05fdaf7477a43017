// Power-ups taken by the hero: each kind changes its counters or powers and plays its
// sound; then coins turn into hearts and hearts above the bank into coins. This is the
// only place where coins buy hearts.
#include "base/globals.h"
#include "base/hud_state.h"
#include "base/play_requests.h"
#include "hero/kezo.h"
#include "objects/power_up_manager.h"

namespace {
// A bank of 4 hearts puts the new slot at x = 80.
constexpr double kBankSlotWidth = 20.0;
constexpr int kImmortalityTicks = 1500;
}  // namespace

// The switch applies the gain without limits on hearts, and the end of the method settles the
// totals: coins first, then surplus hearts. powerUp may be null; only the heart bank reads it, for
// its position.
void CKezo::TakePowerUp(int kind, double amount, CTheGame* powerUp) {
  switch (kind) {
    case kPowerUpHeart:
      ++nHearts;
      RestartHeartFill();
      g_nHeartsGained = 1;
      break;
    case kPowerUpTrippleHeart:
      nHearts += 3;
      RestartHeartFill();
      g_nHeartsGained = 3;
      break;
    case kPowerUpCoin:
      ++nCoins;
      nCoinsUnits = nCoins % 10;
      nCoinsTens = (nCoins / 10) % 10;
      PlayLabel("SndCoin", nSourceItem);
      break;
    case kPowerUpHeartBank:
      ++nHeartBank;
      g_fHeartBankGained = 1;
      g_nHeartBankTime = 0;
      g_dHeartBankSlotY = kBankSlotWidth;
      g_dHeartBankSlotX = nHeartBank * kBankSlotWidth;
      if (powerUp) {
        // The item's place on the screen relative to its slot, not a world position.
        g_dHeartBankX = powerUp->GetX() - g_dViewX - g_dHeartBankSlotX;
        g_dHeartBankY = powerUp->GetY() - g_dViewY - g_dHeartBankSlotY;
      }
      break;
    case kPowerUpImmortality:
      fImmortal = 1;
      nImmortalTime = kImmortalityTicks;
      break;
    case kPowerUpJJ:
      fDoubleJump = 1;
      // Double jump and glide exclude each other: taking one removes the other.
      fGlide = fGliding = fGlideKey = 0;
      break;
    case kPowerUpGlide:
      fGlide = 1;
      fDoubleJump = fSomersault = 0;
      break;
    case kPowerUpFood:
      // amount is a percentage: 25 with a maximum of 80 adds 20.
      dFood += amount * dFoodMax * 0.01;
      if (dFood > dFoodMax) dFood = dFoodMax;
      break;
    case kPowerUpSword:
      fSword = 1;
      break;
    default:
      break;
  }

  if (kind == kPowerUpNulls)
    PlayLabel("SndBuu", nSourceItem);
  else if (kind == kPowerUpFood)
    PlayLabel("SndFood", nSourceItem);
  else if (kind != kPowerUpNone && kind != kPowerUpCoin)
    PlayLabel("SndTakePowerUp", nSourceItem);

  // A hundred coins buy a heart only while the bank has room, so 103 leaves 3 with a new heart, or
  // 23 without.
  if (nCoins >= 100) {
    if (nHearts < nHeartBank) {
      ++nHearts;
      g_nHeartsGained = 1;
      nCoins -= 100;
    } else {
      nCoins -= 80;  // the hundred buys nothing; twenty stay
    }
  }
  nCoinsUnits = nCoins % 10;
  nCoinsTens = nCoins / 10;

  if (nHearts > nHeartBank) {
    // Three hearts of three plus a triple make 6, so 3 are surplus and pay 15 coins. If that takes
    // 98 coins to 113, 13 remain and no heart is bought.
    nCoins += 5 * (nHearts - nHeartBank);
    if (nCoins >= 100) nCoins -= 100;
    nCoinsUnits = nCoins % 10;
    nCoinsTens = nCoins / 10;
    g_nHeartsGained = 0;
    nHearts = nHeartBank;
  }
}
