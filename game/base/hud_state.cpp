/*
 * Storage for the display's shared state; zeros mean no effect runs.
 */
#include "base/hud_state.h"

int g_nHeartsGained = 0;
int g_fHeartBankGained = 0;
int g_nHeartBankTime = 0;
double g_dHeartBankX = 0.0, g_dHeartBankY = 0.0;
double g_dHeartBankSlotX = 0.0, g_dHeartBankSlotY = 0.0;
int g_fDying = 0;
