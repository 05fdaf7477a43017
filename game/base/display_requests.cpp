/*
 * Holds the transition requests and the current plane, each starting at zero.
 */
#include "base/display_requests.h"

int g_fTransitionDone = 0;
int g_fTransitionRequest = 0;
int g_fCloseMenuAfterTransition = 0;
int g_fOpenMenuAfterTransition = 0;
int g_fHeartLost = 0;
int g_fDrawHeroAtTransitionEnd = 0;
int m_current_plane = 0;
