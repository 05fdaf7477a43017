// For the outside libraries only (video, keyboard, mouse, joystick): the SDL side
// of the window stand-in. Engine and game code never include this header.
#pragma once
#include "platform/api.h"
#include "platform/win_types.h"

struct SDL_Window;
union SDL_Event;

namespace plat PLATFORM_API {

// The SDL window behind a window of this process (null for anything else), and back.
SDL_Window* SdlWindowOf(HWND hwnd);
HWND WindowOfSdl(SDL_Window* window);

// Starts SDL's video and event subsystems once (the first window does the same).
// False when there is no video device; SDL_GetError tells why.
bool StartSdlVideo();

// Every SDL event that the message pump takes from SDL's queue is shown to each
// observer first, on the window thread, in the order of adding.
using SdlEventObserver = void (*)(const SDL_Event& event, void* context);
void AddSdlEventObserver(SdlEventObserver observer, void* context);
void RemoveSdlEventObserver(SdlEventObserver observer, void* context);

}  // namespace plat
