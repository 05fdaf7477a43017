// Keys reach the game through the platform's feed where it has one (Kbd then sees held keys
// and strokes alike). Without it, a key reaches the game as the system's key event: the
// game sees the stroke (Kbd::struck) and the window its key message, but not a key held
// over several ticks (Kbd::is).
#include "key_feed.h"

#if __has_include("hostrel/harness.h")
#include "hostrel/harness.h"

namespace scenario {
void FeedKey(int code, bool down) { hostrel_harness::feed_key(code, down); }
}  // namespace scenario

#else
#include <SDL.h>

namespace scenario {
namespace {

SDL_Scancode ScancodeOf(int code) {
  switch (code) {
    case 76: return SDL_SCANCODE_LEFT;
    case 82: return SDL_SCANCODE_RIGHT;
    case 85: return SDL_SCANCODE_UP;
    case 68: return SDL_SCANCODE_DOWN;
    case 94: return SDL_SCANCODE_LALT;
    case 64: return SDL_SCANCODE_LCTRL;
    case 32: return SDL_SCANCODE_SPACE;
    case 69: return SDL_SCANCODE_RETURN;
    case 27: return SDL_SCANCODE_ESCAPE;
    case 2: return SDL_SCANCODE_F2;
    case 10: return SDL_SCANCODE_F10;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

}  // namespace

void FeedKey(int code, bool down) {
  const SDL_Scancode scancode = ScancodeOf(code);
  if (scancode == SDL_SCANCODE_UNKNOWN) return;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
  SDL_PushEvent(&event);
}

}  // namespace scenario
#endif
