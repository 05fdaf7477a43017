#include "creatures/turtle_manager.h"

namespace {
constexpr const char* kSpriteKeys[CTurtle::kSlots] = {
    "SprTurtleRunL", "SprTurtleRunR", "SprTurtleToDownL", "SprTurtleToDownR",
    "SprTurtleToUpL", "SprTurtleToUpR", "SprTurtleWaitL",  "SprTurtleWaitR"};
constexpr const char* kSoundKeys[] = {"SndTurtleRun", "SndTurtleStart", "SndTurtleStop", "SndTurtleGround"};
}  // namespace

CTurtleManager::CTurtleManager(Level* level) : CCreatureManager(level, "TurtleManager", "Turtle", {"Turtle*"}) {}

void CTurtleManager::LoadShared() {
  for (const char* key : kSpriteKeys) AddSprite(key);
  for (const char* key : kSoundKeys) m_sounds.Load(key, key);
}
