// Starting SDL's subsystems lazily, each at most once per process, and quitting SDL
// once at the end.
#pragma once
#include <cstdint>

namespace plat::detail {
// subsystem: SDL_INIT_VIDEO (with events), SDL_INIT_AUDIO, SDL_INIT_TIMER, or the input
// set (events, joysticks, game controllers). The first call for a subsystem starts it;
// later calls give the first result. A failure is written once to stderr with SDL's
// reason, but for audio, whose failure the sound device keeps (SoundUnavailableReason). The first start arranges SDL_Quit at the process's normal end.
bool StartSdl(std::uint32_t subsystem);
}  // namespace plat::detail
