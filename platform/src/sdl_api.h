// SDL, opened on first use: the platform loads libSDL2 when a program first starts one of
// SDL's subsystems (a window, sound, a timer, input), so that a program that starts none
// does not load it and the many libraries it needs. Only SDL's headers are compiled in;
// every function is called through the table that the first load fills.
#pragma once
#include <SDL.h>

struct SDL_SysWMinfo;

// Every SDL function the platform calls.
#define PLAT_SDL_FUNCTIONS(X)                                                                          \
  X(AddEventWatch) X(AddTimer) X(CloseAudioDevice) X(CreateWindow) X(DestroyWindow)                   \
  X(DisableScreenSaver) X(EnableScreenSaver) X(GameControllerFromInstanceID) X(GameControllerGetAxis) \
  X(GameControllerGetButton) X(GameControllerOpen) X(GetAudioDeviceStatus) X(GetCurrentAudioDriver) X(GetCurrentDisplayMode)   \
  X(GetDisplayUsableBounds) X(GetError) X(GetKeyboardFocus) X(GetMouseFocus) X(GetMouseState)         \
  X(GetTicks) X(GetWindowID) X(HideWindow) X(InitSubSystem) X(IsGameController)                       \
  X(JoystickFromInstanceID) X(JoystickGetAxis) X(JoystickGetButton) X(JoystickGetDeviceInstanceID)    \
  X(JoystickGetHat) X(JoystickNumAxes) X(JoystickNumHats) X(JoystickOpen) X(MaximizeWindow)           \
  X(MinimizeWindow) X(NumJoysticks) X(OpenAudioDevice) X(PauseAudioDevice) X(PollEvent) X(Quit)       \
  X(RaiseWindow) X(RemoveTimer) X(RestoreWindow) X(SetHint) X(ShowCursor) X(ShowWindow)               \
  X(WarpMouseInWindow) X(WasInit)

namespace plat {

struct SdlApi {
#define PLAT_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
  PLAT_SDL_FUNCTIONS(PLAT_SDL_POINTER)
#undef PLAT_SDL_POINTER
  // Declared in SDL_syswm.h, which brings X11's macros with it; only the message box uses it.
  SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
};

// Opens SDL and takes its functions, once for the process; false when it cannot (said
// once on standard error), and then every later call says false too.
bool LoadSdl();
// True once LoadSdl has succeeded; never loads SDL itself.
bool SdlLoaded();
// SDL's functions; to be called only where SDL is loaded: after a subsystem started
// (plat::detail::StartSdl) or behind SdlLoaded.
const SdlApi& Sdl();

}  // namespace plat
