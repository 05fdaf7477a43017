#include <SDL.h>

#include "hostrel/hostrel.h"
#include "input_state.h"

namespace {

constexpr Sint16 kDeadZone = 16000;

bool JoystickHolds(SDL_Joystick* j, int input) {
  if (input >= 1 && input <= 32) return SDL_JoystickGetButton(j, input - 1) != 0;
  Sint16 x = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
  Sint16 y = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
  Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : 0;
  switch (input) {
    case 33: return x < -kDeadZone || (hat & SDL_HAT_LEFT);
    case 34: return x > kDeadZone || (hat & SDL_HAT_RIGHT);
    case 35: return y < -kDeadZone || (hat & SDL_HAT_UP);
    case 36: return y > kDeadZone || (hat & SDL_HAT_DOWN);
    default: return false;
  }
}

bool ControllerHolds(SDL_GameController* c, int input) {
  if (input >= 1 && input <= 32) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (hostrel_detail::JoyInputOfButton(b) == input)
        return SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
    return false;
  }
  Sint16 x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  Sint16 y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
  auto pad = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
  switch (input) {
    case 33: return x < -kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    case 34: return x > kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    case 35: return y < -kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    case 36: return y > kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    default: return false;
  }
}

}  // namespace

int Joy::is(int joystick, int input) {
  if (input <= 0 || input > 36) return 0;
  hostrel_detail::EnsureWatch();
  SDL_JoystickUpdate();
  int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) {
    if (joystick >= 0 && joystick != i) continue;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) {
      if (ControllerHolds(c, input)) return 1;
    } else if (SDL_Joystick* j = SDL_JoystickFromInstanceID(id)) {
      if (JoystickHolds(j, input)) return 1;
    }
  }
  return 0;
}

int Joy::press(int joystick, int input) { return is(joystick, input); }

int Joy::struck(int joystick, int input) {
  if (input <= 0 || input > 36) return 0;
  hostrel_detail::EnsureWatch();
  SDL_PumpEvents();
  int& strokes = hostrel_detail::Input().joyStrokes[input];
  int hit = strokes ? 1 : 0;
  strokes = 0;
  return hit;
}
