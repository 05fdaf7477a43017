// The display's requests: flags that objects and the level flow raise and the frame
// drawing (shell/frame_draw.cpp) serves, and the plane being drawn, which the clouds read.
#pragma once

extern int g_fTransitionDone;           // [0] the last screen transition has ended
extern int g_fTransitionRequest;        // [0] a screen transition is to start
extern int g_fCloseMenuAfterTransition; // [0] at the end of the transition: back to the game
extern int g_fOpenMenuAfterTransition;  // [0] at the end of the transition: open the menu
extern int g_fHeartLost;                // [0] a heart was lost: its transition is pending
extern int g_fDrawHeroAtTransitionEnd;  // [0] the hero is drawn over the end of a transition
extern int m_current_plane;             // [0] the plane being drawn (0 to 8): its clouds are drawn with it

// The hearts, heart-bank flight and death flags the hero raises: base/hud_state.h; the
// death fade, secrets, food bar position and the front end's new-game and load-game requests:
// base/globals.h.
