// What the menu's tests share: a game started in the menu with no saved games, ticks that
// each end with a drawn frame, and the menu's display entries of one tick.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scenario.h"

class Sprite;

namespace menu_test {

// Removes the three slot files of the save folder, so that the game starts without saves.
void RemoveSlotFiles();
// The game in its main menu, the slot files gone first.
bool StartInTheMenu(scenario::Game& game);
// Ticks, each followed by a frame, as the program runs.
void Step(scenario::Game& game, int ticks = 1);
// Presses a key for one tick and lets it go for the next (one stroke), frames included.
void Press(scenario::Game& game, const std::string& key);
// Steps until the menu's slide has ended; false when it never does.
bool FinishSlide(scenario::Game& game);
// The status bit of a map entrance whose level was finished.
constexpr std::uint16_t kEntranceDone = 0x20;
// The number of the main map's object of a type at a place; 0 when there is none.
int MainMapObject(const char* type, int x, int y);
// The frames that one tick showed of a sprite.
std::vector<int> FramesShown(scenario::Game& game, const Sprite* sprite);

}  // namespace menu_test
