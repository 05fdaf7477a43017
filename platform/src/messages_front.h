// Queue access for the window stand-in only.
#pragma once
#include "platform/messages.h"

namespace plat::detail {
// Puts a message before every other one, so that it is the next one taken
// (a translated character follows its key at once).
void PostMessageFirst(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace plat::detail
