// What the game cannot run without besides its volumes: the hero's and the map's ini files,
// the main map, and the sprites of the map, the menu, the heads-up display, the hero and
// the font. A damaged or missing ini file or map, or a damaged sprite, is one message for
// the player naming it and the volume that holds it, and the program ends with exit code 1
// (InitGame), as it does without its volumes. Other damaged items are reported where they
// are read, and the game goes on without them.
#pragma once
#include <string>

// Once the volumes are mounted, before anything reads them: "" when "Kezo.ini" and
// "Mapa.ini" read whole, else the message naming the first that does not.
std::string UnreadableItemsMessage();

// Once the application has made the map: "" when the main map (the map level of map entry
// 0) was loaded or no entry names one, else the message naming it.
std::string MainMapMessage();

// The required sprites are loaded while one of these is alive: the first sprite item met
// damaged then is kept for DamagedSpriteMessage.
class RequiredSprites {
 public:
  RequiredSprites();
  ~RequiredSprites();
  RequiredSprites(const RequiredSprites&) = delete;
  RequiredSprites& operator=(const RequiredSprites&) = delete;
};

// Once the application has loaded them: "" when no required sprite was met damaged, else
// the message naming the first and its volume. Forgets it.
std::string DamagedSpriteMessage();
