// Frame drawing: the slide show while one runs; otherwise the level's nine planes with the
// display list on the objects' plane, then the heads-up display with the screen transitions
// (level and menu mode) or the map's frame end. The flags below are the display's: other
// parts raise them and the frame drawing serves them.
#pragma once
#include "shell/globals.h"
#include "shell/hud_state.h"

extern int g_fTransitionDone;           // [0] the last screen transition has ended
extern int g_fTransitionRequest;        // [0] a screen transition is to start
extern int g_fCloseMenuAfterTransition; // [0] at the end of the transition: back to the game
extern int g_fOpenMenuAfterTransition;  // [0] at the end of the transition: open the menu
extern int g_fHeartLost;                // [0] a heart was lost: its transition is pending
extern int g_fDrawHeroAtTransitionEnd;  // [0] the hero is drawn over the end of a transition
extern int m_current_plane;             // [0] the plane being drawn (0 to 8): its clouds are drawn with it

// The hearts, heart-bank flight and death flags the hero raises: shell/hud_state.h; the
// death fade, secrets, food bar position and the front end's new-game and load-game requests:
// shell/globals.h.

class Level;
class Screen;

// The level's planes looked at from the view and drawn ('1' to '9'), the display list
// sorted, drawn and emptied on the objects' plane. build: the look also offers records to
// their builders (map and menu; a game step builds in its own tick).
void DrawLevelPlanes(Screen& screen, Level& level, bool build);
// The display list sorted, drawn in level coordinates and emptied.
void DrawDisplayList(Screen& screen);
// Serves g_fOpenMenuAfterTransition at the end of a transition: the menu opens.
void OpenMenuAfterTransition();
