/*
 * Translates SDL keyboard input into the two values a key message carries: a virtual-key code and
 * a packed 32-bit word. The functions depend only on their arguments and share no state, so they
 * may be called in either order. The code is taken from the key symbol and so follows the keyboard
 * layout, while the word takes its scan code from the physical key.
 */
#include "window_keys.h"

#include "platform/vkeys.h"

namespace plat::wnd {

UINT VirtualKeyOf(const SDL_Keysym& key) {
  SDL_Keycode k = key.sym;
  // SDL names letters by their lower-case character and virtual keys use the upper-case one, so
  // SDLK_c becomes 'A' + 2, which is 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<UINT>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<UINT>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return win::VK_F1 + static_cast<UINT>(k - SDLK_F1);
  // SDL numbers keypad 0 after keypad 9, so this range starts at 1 and the switch handles 0.
  // Keypad 5 gives VK_NUMPAD0 + 1 + 4.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return win::VK_NUMPAD0 + 1 + static_cast<UINT>(k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE: return win::VK_BACK;
    case SDLK_TAB: return win::VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return win::VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return win::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return win::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return win::VK_MENU;
    case SDLK_PAUSE: return win::VK_PAUSE;
    case SDLK_CAPSLOCK: return win::VK_CAPITAL;
    case SDLK_ESCAPE: return win::VK_ESCAPE;
    case SDLK_SPACE: return win::VK_SPACE;
    case SDLK_PAGEUP: return win::VK_PRIOR;
    case SDLK_PAGEDOWN: return win::VK_NEXT;
    case SDLK_END: return win::VK_END;
    case SDLK_HOME: return win::VK_HOME;
    case SDLK_LEFT: return win::VK_LEFT;
    case SDLK_UP: return win::VK_UP;
    case SDLK_RIGHT: return win::VK_RIGHT;
    case SDLK_DOWN: return win::VK_DOWN;
    case SDLK_INSERT: return win::VK_INSERT;
    case SDLK_DELETE: return win::VK_DELETE;
    case SDLK_KP_0: return win::VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return win::VK_MULTIPLY;
    case SDLK_KP_PLUS: return win::VK_ADD;
    case SDLK_KP_MINUS: return win::VK_SUBTRACT;
    case SDLK_KP_PERIOD: return win::VK_DECIMAL;
    case SDLK_KP_DIVIDE: return win::VK_DIVIDE;
    case SDLK_NUMLOCKCLEAR: return win::VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return win::VK_SCROLL;
    default: return 0;
  }
}

LPARAM KeyLParam(const SDL_KeyboardEvent& event) {
  std::uint32_t lp = 1;
  // The mask keeps a large scan code out of bit 24, the extended flag: 300 is stored as 44.
  lp |= (static_cast<std::uint32_t>(event.keysym.scancode) & 0xFF) << 16;
  switch (event.keysym.sym) {
    case SDLK_RCTRL:
    case SDLK_RALT:
    case SDLK_INSERT:
    case SDLK_DELETE:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
    // Keypad Enter shares VK_RETURN with the main key, so this bit tells them apart.
    case SDLK_KP_ENTER:
    case SDLK_KP_DIVIDE: lp |= 1u << 24; break;
    default: break;
  }
  if (event.type == SDL_KEYUP)
    lp |= (1u << 30) | (1u << 31);
  else if (event.repeat)
    lp |= 1u << 30;
  return static_cast<LPARAM>(lp);
}

}  // namespace plat::wnd
