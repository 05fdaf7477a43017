/*
 * Translates key codes to SDL scancodes and answers queries through the platform's input layer.
 * KeysOf gives up to two keys per code: is accepts either one held, struck takes strokes from
 * both, and feed_key drives only the first. An unknown code yields no key, so queries return 0.
 */
#include <SDL.h>

#include <initializer_list>

#include "hostrel/hostrel.h"
#include "hostrel/harness.h"
#include "platform/input.h"
#include "platform/input_harness.h"

namespace {

// The keys that stand for one code.
struct Keys {
  SDL_Scancode a = SDL_SCANCODE_UNKNOWN;
  SDL_Scancode b = SDL_SCANCODE_UNKNOWN;
};

Keys KeysOf(int code) {
  // These cases win over the letter range below: 76, 82, 85, 68 and 69 are also 'L', 'R', 'U', 'D'
  // and 'E', which therefore cannot be queried as letters.
  switch (code) {
    case 76: return {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4};
    case 82: return {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6};
    case 85: return {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8};
    case 68: return {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2};
    case 94: return {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT};
    case 64: return {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    case 32: return {SDL_SCANCODE_SPACE};
    case 69: return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    case 27: return {SDL_SCANCODE_ESCAPE};
    case 2: return {SDL_SCANCODE_F2};
    case 10: return {SDL_SCANCODE_F10};
    default: break;
  }
  if (code >= 'A' && code <= 'Z') return {SDL_GetScancodeFromKey(code - 'A' + 'a')};
  // SDL's scancodes run from 1 to 9 with 0 after them, hence the separate '0' case.
  if (code >= '1' && code <= '9') return {static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code - '1'))};
  if (code == '0') return {SDL_SCANCODE_0};
  return {};
}

}  // namespace

int Kbd::is(int code) {
  plat::StartInput();
  Keys k = KeysOf(code);
  for (SDL_Scancode s : {k.a, k.b})
    if (s != SDL_SCANCODE_UNKNOWN && plat::KeyHeld(s)) return 1;
  return 0;
}

int Kbd::press(int code) { return is(code); }

int Kbd::struck(int code) {
  plat::StartInput();
  Keys k = KeysOf(code);
  int hit = 0;
  // No early return, so a stroke on the second key is not left to answer a later call.
  for (SDL_Scancode s : {k.a, k.b})
    if (s != SDL_SCANCODE_UNKNOWN && plat::TakeKeyStroke(s)) hit = 1;
  return hit;
}

namespace hostrel_harness {

void feed_key(int code, bool down) {
  Keys k = KeysOf(code);
  if (k.a != SDL_SCANCODE_UNKNOWN) plat::harness::FeedKey(k.a, down);
}

}  // namespace hostrel_harness
