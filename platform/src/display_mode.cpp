#include <SDL.h>

#include "platform/system_info.h"

namespace plat {

bool DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) {
  width = height = bitsPerPixel = 0;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return false;
  width = static_cast<unsigned>(mode.w);
  height = static_cast<unsigned>(mode.h);
  bitsPerPixel = SDL_BITSPERPIXEL(mode.format);
  return true;
}

}  // namespace plat
