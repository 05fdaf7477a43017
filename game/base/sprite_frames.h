// The frames a sprite shows, at least one: a missing sprite or one without frames counts
// as one, so that a frame counter can always be taken modulo it.
#pragma once
#include "vidrane/sprite.h"

inline int SpriteFrames(const Sprite* sprite) { return sprite && sprite->phases > 0 ? sprite->phases : 1; }
