/*
 * Counts input strokes as SDL reports events. EnsureWatch installs Watch, which adds to the
 * counters in the one InputState that Input() hands out. Raw joystick and controller events share
 * one numbering: 1 to 32 for buttons, 33 to 36 for directions.
 */
#include "input_state.h"

namespace hostrel_detail {
namespace {

// Left with up gives 33 and second 35; up alone gives 35, because vertical takes the first slot
// when no horizontal direction filled it.
int DirectionOfHat(Uint8 value, int& second) {
  second = 0;
  int first = 0;
  if (value & SDL_HAT_LEFT) first = 33;
  if (value & SDL_HAT_RIGHT) first = 34;
  if (value & SDL_HAT_UP) (first ? second : first) = 35;
  if (value & SDL_HAT_DOWN) (first ? second : first) = 36;
  return first;
}

int Watch(void*, SDL_Event* e) {
  InputState& in = Input();
  switch (e->type) {
    case SDL_KEYDOWN:
      // Auto-repeat is left out, so a key held down counts as one stroke.
      if (!e->key.repeat && e->key.keysym.scancode < SDL_NUM_SCANCODES) ++in.keyStrokes[e->key.keysym.scancode];
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e->button.button < 8) ++in.mouseClicks[e->button.button];
      break;
    case SDL_JOYBUTTONDOWN:
      if (e->jbutton.button < 32) ++in.joyStrokes[1 + e->jbutton.button];
      break;
    case SDL_JOYHATMOTION: {
      int second = 0;
      if (int first = DirectionOfHat(e->jhat.value, second)) ++in.joyStrokes[first];
      if (second) ++in.joyStrokes[second];
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      int input = JoyInputOfButton(e->cbutton.button);
      if (input) ++in.joyStrokes[input];
      break;
    }
    case SDL_JOYDEVICEADDED:
      if (SDL_IsGameController(e->jdevice.which)) SDL_GameControllerOpen(e->jdevice.which);
      else SDL_JoystickOpen(e->jdevice.which);
      break;
    default: break;
  }
  // SDL ignores an event watch's result, so events still reach the queue.
  return 1;
}

}  // namespace

InputState& Input() {
  static InputState state;
  return state;
}

void EnsureWatch() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  SDL_AddEventWatch(Watch, nullptr);
}

int JoyInputOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 33;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 34;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 35;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 36;
    // Button 0 becomes 1, leaving 0 free to mean no input.
    default: return button >= 0 && button < 32 ? 1 + button : 0;
  }
}

}  // namespace hostrel_detail
