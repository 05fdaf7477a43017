// The requests that the menu and the Escape key leave for the frame drawing: open or close
// the menu, start a new game or load one, each served by the frame that ends its screen
// transition (so the transition always shows); and the menu's own wish to close, served at
// the end of a frame.
#pragma once

// g_fOpenMenuAfterTransition: the menu opens and fills the display list at once; the game's
// list is kept aside for the menu's closing.
void OpenMenuAfterTransition();
// g_fCloseMenuAfterTransition: back to the game, its display list as the menu found it.
void CloseMenuAfterTransition();
// g_fNewGameRequest and g_fLoadGameRequest, in this order (the map's frame).
void ServeGameRequests();
// The menu's close request: menu mode ends, the menu shows no screen and lets go of its
// pictures and sounds.
void CloseMenu();
