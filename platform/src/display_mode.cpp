/*
 * Reports the size and colour depth of SDL's display 0. The outputs are zeroed first, so a false
 * return leaves them all 0.
 */
#include "platform/system_info.h"
#include "sdl_api.h"

namespace plat {

bool DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) {
  width = height = bitsPerPixel = 0;
  if (!SdlLoaded() || !Sdl().WasInit(SDL_INIT_VIDEO)) return false;
  SDL_DisplayMode mode{};
  if (Sdl().GetCurrentDisplayMode(0, &mode) != 0) return false;
  width = static_cast<unsigned>(mode.w);
  height = static_cast<unsigned>(mode.h);
  bitsPerPixel = SDL_BITSPERPIXEL(mode.format);
  return true;
}

}  // namespace plat
