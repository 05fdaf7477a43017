// Starting SDL's subsystems lazily, each at most once per process.
#pragma once
#include <cstdint>

namespace plat::detail {
// flags: SDL_INIT_VIDEO (with events), SDL_INIT_AUDIO or SDL_INIT_TIMER.
// The first call for a subsystem starts it; later calls give the first result.
// A failure is written once to stderr with SDL's reason.
bool StartSdl(std::uint32_t subsystem);
}  // namespace plat::detail
