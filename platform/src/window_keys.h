// From SDL's keys to virtual-key codes and the lParam of key messages.
#pragma once
#include <SDL.h>

#include "platform/win_types.h"

namespace plat::wnd {
// 0 for a key that has no virtual-key code here (no message is made for it).
UINT VirtualKeyOf(const SDL_Keysym& key);
// Repeat count 1; bits 16-23 the low byte of SDL's scan code; bit 24 for the
// extended keys; bit 30 when the key was already down; bit 31 on release.
LPARAM KeyLParam(const SDL_KeyboardEvent& event);
}  // namespace plat::wnd
