/*
 * Names the turtles' records, sprites and sounds for the creature manager template, whose own
 * builder places them.
 */
#include "creatures/turtle_manager.h"

namespace {
// Kept in the order of CTurtle::Slot, left before right; moving a key shows the wrong animation.
constexpr const char* kTurtleSpriteKeys[CTurtle::kSlots] = {
    "SprTurtleRunL", "SprTurtleRunR", "SprTurtleToDownL", "SprTurtleToDownR",
    "SprTurtleToUpL", "SprTurtleToUpR", "SprTurtleWaitL",  "SprTurtleWaitR"};
constexpr const char* kTurtleSoundKeys[] = {"SndTurtleRun", "SndTurtleStart", "SndTurtleStop", "SndTurtleGround"};
}  // namespace

CTurtleManager::CTurtleManager(Level* level) : CCreatureManager(level, "TurtleManager", "Turtle", {"Turtle*"}) {}

void CTurtleManager::LoadShared() {
  for (const char* key : kTurtleSpriteKeys) AddSprite(key);
  for (const char* key : kTurtleSoundKeys) m_sounds.Load(key, key);
}
