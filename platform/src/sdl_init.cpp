#include "sdl_init.h"

#include <SDL.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace plat::detail {

bool StartSdl(std::uint32_t subsystem) {
  static std::mutex lock;
  static std::map<std::uint32_t, bool> started;
  std::lock_guard guard(lock);
  auto it = started.find(subsystem);
  if (it != started.end()) return it->second;
  std::uint32_t flags = subsystem;
  if (subsystem == SDL_INIT_VIDEO) {
    flags |= SDL_INIT_EVENTS;
    // Closing the last window is a close request like any other, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  }
  bool ok = SDL_InitSubSystem(flags) == 0;
  if (!ok) {
    const char* what = subsystem == SDL_INIT_VIDEO   ? "video"
                       : subsystem == SDL_INIT_AUDIO ? "audio"
                                                     : "timer";
    std::fprintf(stderr, "cannot start SDL %s: %s\n", what, SDL_GetError());
    std::fflush(stderr);
  }
  started[subsystem] = ok;
  return ok;
}

}  // namespace plat::detail
