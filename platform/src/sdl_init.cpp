#include "sdl_init.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "sdl_api.h"

namespace plat::detail {
namespace {

const char* NameOf(std::uint32_t subsystem) {
  switch (subsystem) {
    case SDL_INIT_VIDEO: return "video";
    case SDL_INIT_AUDIO: return "audio";
    case SDL_INIT_TIMER: return "timer";
    default: return "input";
  }
}

// The platform is SDL's only user, so it ends SDL: windows, audio devices and pads are
// closed in SDL's own order once the program is done.
void QuitSdl() { Sdl().Quit(); }

}  // namespace

bool StartSdl(std::uint32_t subsystem) {
  static std::mutex lock;
  static auto* started = new std::map<std::uint32_t, bool>;
  std::lock_guard guard(lock);
  auto it = started->find(subsystem);
  if (it != started->end()) return it->second;
  // SDL is loaded with the first subsystem; without it no subsystem starts.
  if (!LoadSdl()) {
    (*started)[subsystem] = false;
    return false;
  }
  if (started->empty()) std::atexit(QuitSdl);
  std::uint32_t flags = subsystem;
  if (subsystem == SDL_INIT_VIDEO) {
    flags |= SDL_INIT_EVENTS;
    // Closing the last window is a close request like any other, not a quit.
    Sdl().SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  }
  bool ok = Sdl().InitSubSystem(flags) == 0;
  // Audio's failure is the sound device's to tell (SoundUnavailableReason): a game without
  // sound plays on silent.
  if (!ok && subsystem != SDL_INIT_AUDIO) {
    std::fprintf(stderr, "cannot start SDL %s: %s\n", NameOf(subsystem), Sdl().GetError());
    std::fflush(stderr);
  }
  (*started)[subsystem] = ok;
  return ok;
}

}  // namespace plat::detail
