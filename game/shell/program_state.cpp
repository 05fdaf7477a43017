/*
 * Puts the program's flags, counters and slide-show requests back to their starting values.
 */
#include "shell/program_state.h"

#include "base/display_requests.h"
#include "base/globals.h"
#include "base/hud_state.h"
#include "shell/demo_record.h"
#include "shell/kezo_main.h"
#include "shell/slide_show.h"

void ResetProgramState() {
  // The WM_CLOSE handling resets the screen-saver setting and posts its quit only while this is 1,
  // then clears it.
  g_fFirstClose = 1;
  g_fAppActive = 1;
  g_nExitCode = 0;
  ResetLevelFlow();
  g_fOutro = 0;
  g_nNumberOfFrame = 0;
  g_szDemoLevelName[0] = '\0';
  g_fTransitionDone = g_fTransitionRequest = g_fCloseMenuAfterTransition = g_fOpenMenuAfterTransition = 0;
  g_fHeartLost = g_fDying = g_fDrawHeroAtTransitionEnd = 0;
  g_nHeartsGained = g_fHeartBankGained = g_nHeartBankTime = 0;
  Slides().introPending = 1;
  Slides().outroRequest = 0;
}
