#include "sdl_api.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace plat {
namespace {

SdlApi g_api;
std::atomic<bool> g_loaded{false};

// The library the program would have been linked to; the plain name where only the
// development link exists.
void* OpenLibrary() {
  for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"})
    if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
  return nullptr;
}

bool Load() {
  void* library = OpenLibrary();
  if (!library) {
    std::fprintf(stderr, "cannot load SDL: %s\n", dlerror());
    std::fflush(stderr);
    return false;
  }
  // The library stays loaded to the process's end: SDL is quit at exit, not unloaded.
  bool complete = true;
#define PLAT_SDL_TAKE(name)                                                                 \
  g_api.name = reinterpret_cast<decltype(g_api.name)>(dlsym(library, "SDL_" #name));      \
  if (!g_api.name) {                                                                        \
    std::fprintf(stderr, "cannot load SDL: it has no function SDL_%s\n", #name);            \
    complete = false;                                                                       \
  }
  PLAT_SDL_FUNCTIONS(PLAT_SDL_TAKE)
  PLAT_SDL_TAKE(GetWindowWMInfo)
#undef PLAT_SDL_TAKE
  std::fflush(stderr);
  return complete;
}

}  // namespace

bool LoadSdl() {
  static const bool loaded = [] {
    const bool ok = Load();
    g_loaded.store(ok, std::memory_order_release);
    return ok;
  }();
  return loaded;
}

bool SdlLoaded() { return g_loaded.load(std::memory_order_acquire); }

const SdlApi& Sdl() { return g_api; }

}  // namespace plat
