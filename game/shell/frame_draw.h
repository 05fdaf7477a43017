// Frame drawing: the level's planes with the display list on the objects' plane, then the
// heads-up display, shown through the video output. Screen transitions and the menu and
// map frames come with the frame drawing proper; the stand-in draws the level and the
// hearts, coins and food of the heads-up display.
#pragma once

extern int g_fTransitionDone;           // the last screen transition has ended
extern int g_fTransitionRequest;        // a screen transition is to start
extern int g_fCloseMenuAfterTransition; // at the end of the transition: back to the game
extern int g_fOpenMenuAfterTransition;  // at the end of the transition: open the menu
extern int g_fHeartLost;                // the hero's death sequence is pending
