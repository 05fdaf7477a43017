// Puts a key of the game's keyboard codes down or up as if the keyboard had reported it.
#pragma once

namespace scenario {
void FeedKey(int code, bool down);
}
