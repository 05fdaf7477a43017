// Frame drawing: the slide show while one runs; otherwise the level's nine planes with the
// display list on the objects' plane, then the heads-up display with the screen transitions
// (level and menu mode) or the map's frame end; it serves the display's requests
// (base/display_requests.h).
#pragma once
#include "base/display_requests.h"
#include "base/globals.h"
#include "base/hud_state.h"

class Level;
class Screen;

// The level's planes looked at from the view and drawn ('1' to '9'), the display list drawn
// on the objects' plane. build: the look also offers records to their builders (map and
// menu; a game step builds in its own tick).
void DrawLevelPlanes(Screen& screen, Level& level, bool build);
// The display list drawn in level coordinates, sorted by priority; the list stays as it is
// for the frames that follow until the next tick fills it anew.
void DrawDisplayList(Screen& screen);
