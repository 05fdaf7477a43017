// The input snapshot. SDL's event watch counts what SDL reports into a pending record
// the moment it is reported (so nothing is lost, whoever takes events off SDL's queue);
// the event pump commits the pending record into the snapshot that readers see.

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "input_snapshot.h"
#include "platform/input.h"
#include "platform/input_harness.h"
#include "sdl_api.h"
#include "sdl_init.h"

namespace plat {
namespace {

constexpr int kMouseButtons = 8;
constexpr Sint16 kDeadZone = 16000;

struct Counts {
  bool held[kInputKeys] = {};
  int keyStrokes[kInputKeys] = {};
  int padStrokes[kPadInputs] = {};
  int mouseClicks[kMouseButtons] = {};
};

struct Input {
  std::mutex lock;  // the watch may run on any thread that pushes events
  Counts pending;   // since the last pump
  Counts seen;      // the snapshot: strokes not yet taken, keys held
  std::vector<std::uint64_t> padHeld;  // per pad, bit n for input n
  int mouseX = 0, mouseY = 0;
  int sdlMouseX = 0, sdlMouseY = 0;  // SDL's pointer at the last pump
  bool started = false;
};

Input& TheInput() {
  static auto* input = new Input;  // the event watch may outlive static destruction
  return *input;
}

bool ValidKey(int key) { return key >= 0 && key < kInputKeys; }

int PadInputOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 33;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 34;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 35;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 36;
    default: return button >= 0 && button < 32 ? 1 + button : 0;
  }
}

void CountHat(Counts& c, Uint8 value) {
  int first = 0, second = 0;
  if (value & SDL_HAT_LEFT) first = 33;
  if (value & SDL_HAT_RIGHT) first = 34;
  if (value & SDL_HAT_UP) (first ? second : first) = 35;
  if (value & SDL_HAT_DOWN) (first ? second : first) = 36;
  if (first) ++c.padStrokes[first];
  if (second) ++c.padStrokes[second];
}

void CountKey(Counts& c, int key, bool down, bool repeat) {
  if (!ValidKey(key)) return;
  if (down && !repeat) ++c.keyStrokes[key];
  c.held[key] = down;
}

int Watch(void*, SDL_Event* e) {
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  Counts& c = in.pending;
  switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      CountKey(c, e->key.keysym.scancode, e->type == SDL_KEYDOWN, e->key.repeat != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e->button.button < kMouseButtons) ++c.mouseClicks[e->button.button];
      break;
    case SDL_JOYBUTTONDOWN:
      if (e->jbutton.button < 32) ++c.padStrokes[1 + e->jbutton.button];
      break;
    case SDL_JOYHATMOTION: CountHat(c, e->jhat.value); break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (int input = PadInputOfButton(e->cbutton.button)) ++c.padStrokes[input];
      break;
    case SDL_JOYDEVICEADDED:
      if (Sdl().IsGameController(e->jdevice.which))
        Sdl().GameControllerOpen(e->jdevice.which);
      else
        Sdl().JoystickOpen(e->jdevice.which);
      break;
    default: break;
  }
  return 1;
}

bool JoystickHolds(SDL_Joystick* j, int input) {
  if (input >= 1 && input <= 32) return Sdl().JoystickGetButton(j, input - 1) != 0;
  Sint16 x = Sdl().JoystickNumAxes(j) > 0 ? Sdl().JoystickGetAxis(j, 0) : 0;
  Sint16 y = Sdl().JoystickNumAxes(j) > 1 ? Sdl().JoystickGetAxis(j, 1) : 0;
  Uint8 hat = Sdl().JoystickNumHats(j) > 0 ? Sdl().JoystickGetHat(j, 0) : 0;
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
      if (PadInputOfButton(b) == input)
        return Sdl().GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
    return false;
  }
  Sint16 x = Sdl().GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  Sint16 y = Sdl().GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
  auto pad = [c](SDL_GameControllerButton b) { return Sdl().GameControllerGetButton(c, b) != 0; };
  switch (input) {
    case 33: return x < -kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    case 34: return x > kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    case 35: return y < -kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    case 36: return y > kDeadZone || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    default: return false;
  }
}

std::vector<std::uint64_t> ReadPads() {
  std::vector<std::uint64_t> pads;
  int n = Sdl().NumJoysticks();
  for (int i = 0; i < n; ++i) {
    std::uint64_t held = 0;
    SDL_JoystickID id = Sdl().JoystickGetDeviceInstanceID(i);
    SDL_GameController* c = Sdl().GameControllerFromInstanceID(id);
    SDL_Joystick* j = c ? nullptr : Sdl().JoystickFromInstanceID(id);
    for (int input = 1; input < kPadInputs; ++input)
      if ((c && ControllerHolds(c, input)) || (j && JoystickHolds(j, input))) held |= std::uint64_t{1} << input;
    pads.push_back(held);
  }
  return pads;
}

template <std::size_t N>
void AddInto(int (&to)[N], int (&from)[N]) {
  for (std::size_t i = 0; i < N; ++i) to[i] += std::exchange(from[i], 0);
}

bool Take(int& count) { return std::exchange(count, 0) != 0; }

}  // namespace

namespace detail {

bool InputStarted() { return TheInput().started; }

void CommitInput() {
  Input& in = TheInput();
  std::vector<std::uint64_t> pads;
  int mx = in.mouseX, my = in.mouseY;
  if (in.started) {
    pads = ReadPads();
    // SDL's pointer counts when it moved; otherwise the last place stays, also where a
    // warp without a window (a headless run) put it.
    int sx = 0, sy = 0;
    Sdl().GetMouseState(&sx, &sy);
    if (sx != in.sdlMouseX || sy != in.sdlMouseY) mx = sx, my = sy;
    in.sdlMouseX = sx;
    in.sdlMouseY = sy;
  }
  std::lock_guard guard(in.lock);
  AddInto(in.seen.keyStrokes, in.pending.keyStrokes);
  AddInto(in.seen.padStrokes, in.pending.padStrokes);
  AddInto(in.seen.mouseClicks, in.pending.mouseClicks);
  std::copy(std::begin(in.pending.held), std::end(in.pending.held), in.seen.held);
  in.padHeld = std::move(pads);
  in.mouseX = mx;
  in.mouseY = my;
}

}  // namespace detail

bool StartInput() {
  Input& in = TheInput();
  if (in.started) return true;
  if (!detail::StartSdl(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER)) return false;
  Sdl().AddEventWatch(Watch, nullptr);
  in.started = true;
  return true;
}

bool KeyHeld(int key) {
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  return ValidKey(key) && in.seen.held[key];
}

bool TakeKeyStroke(int key) {
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  return ValidKey(key) && Take(in.seen.keyStrokes[key]);
}

bool PadHeld(int pad, int input) {
  if (input <= 0 || input >= kPadInputs) return false;
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  for (std::size_t i = 0; i < in.padHeld.size(); ++i)
    if ((pad < 0 || static_cast<std::size_t>(pad) == i) && (in.padHeld[i] >> input & 1)) return true;
  return false;
}

bool TakePadStroke(int input) {
  if (input <= 0 || input >= kPadInputs) return false;
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  return Take(in.seen.padStrokes[input]);
}

void MousePosition(int& x, int& y) {
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  x = in.mouseX;
  y = in.mouseY;
}

void WarpMouse(int x, int y) {
  SDL_Window* w = nullptr;
  // Where SDL is not even loaded there is no window either.
  if (SdlLoaded()) {
    w = Sdl().GetMouseFocus();
    if (!w) w = Sdl().GetKeyboardFocus();
  }
  // Without a window to move the pointer in (a headless run), the game's own pointer
  // still goes where it was sent, as the menu and the map's selection expect.
  if (w) Sdl().WarpMouseInWindow(w, x, y);
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  in.mouseX = x;
  in.mouseY = y;
}

bool TakeMouseClick(int button) {
  if (button <= 0 || button >= kMouseButtons) return false;
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  return Take(in.seen.mouseClicks[button]);
}

namespace harness {

void FeedKey(int key, bool down) {
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  if (ValidKey(key)) CountKey(in.pending, key, down, down && in.pending.held[key]);
}

void FeedMouseClick(int button) {
  Input& in = TheInput();
  std::lock_guard guard(in.lock);
  if (button > 0 && button < kMouseButtons) ++in.pending.mouseClicks[button];
}

}  // namespace harness
}  // namespace plat
