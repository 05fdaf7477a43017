// What the hero tells the heads-up display and the frame drawing: hearts just gained, the
// heart-bank flight, and the death sequence's fade. The hero writes them; the display
// reads them and ends each effect.
#pragma once

extern int g_nHeartsGained;         // hearts just gained, filled in one by one
extern int g_fHeartBankGained;      // a new heart bottle flies to its place
extern int g_nHeartBankTime;        // frames of that flight (0 at its start)
extern double g_dHeartBankX, g_dHeartBankY;          // the flight's start, on the screen
extern double g_dHeartBankSlotX, g_dHeartBankSlotY;  // the new bottle's place
extern int g_fDying;                // the hero's death sequence runs
// g_fDeathFade (the screen fades for a death) lives with the level-flow globals.
