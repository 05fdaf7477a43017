// The input snapshot: keys, game pads and the mouse as the last message pump left them.
//
// The platform owns SDL's event queue. Every PeekMessage runs the one event pump,
// which takes SDL's events (window messages, event observers) and then fills this
// snapshot from what SDL reported since the last pump. Readers never pump: between
// two pumps the snapshot stays as it is. Strokes are counted as SDL reports them, so a
// key pressed and released between two pumps still counts once.
#pragma once
#include "platform/api.h"

namespace plat PLATFORM_API {

// Keys are SDL scancode numbers (USB keyboard usage numbers), 0 to kInputKeys - 1.
constexpr int kInputKeys = 512;
// Pad inputs: 1 to 32 the buttons 0 to 31 (a game controller's by its button number,
// the pad's directions included), 33 left, 34 right, 35 up, 36 down (stick, hat or pad).
constexpr int kPadInputs = 37;

// Starts SDL's events, joysticks and game controllers once and begins counting strokes.
// False when SDL cannot start them (the snapshot then only changes by the harness).
bool StartInput();

bool KeyHeld(int key);
// The strokes of the key up to the last pump, taken: true once per stroke, then false
// until the key is struck again.
bool TakeKeyStroke(int key);

// pad -1: any pad; else the pad's device index.
bool PadHeld(int pad, int input);
bool TakePadStroke(int input);

// The mouse in window pixels of the window it is over, as of the last pump.
void MousePosition(int& x, int& y);
// Moves the pointer to a point of the focused window; the snapshot follows at once.
void WarpMouse(int x, int y);
// SDL button numbers: 1 left, 2 middle, 3 right. Once per click.
bool TakeMouseClick(int button);

}  // namespace plat
