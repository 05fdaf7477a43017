// What the game cannot run without besides its volumes: the hero's and the map's ini files
// and the main map. A damaged or missing one is one message for the player naming it and
// the volume that holds it, and the program ends with exit code 1 (InitGame), as it does
// without its volumes. Other damaged items are reported where they are read, and the game
// goes on without them.
#pragma once
#include <string>

// Once the volumes are mounted, before anything reads them: "" when "Kezo.ini" and
// "Mapa.ini" read whole, else the message naming the first that does not.
std::string UnreadableItemsMessage();

// Once the application has made the map: "" when the main map (the map level of map entry
// 0) was loaded or no entry names one, else the message naming it.
std::string MainMapMessage();
