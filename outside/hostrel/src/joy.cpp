/*
 * Answers joystick queries through the platform's input layer; struck ignores which joystick is
 * asked about.
 */
#include "hostrel/hostrel.h"
#include "platform/input.h"

int Joy::is(int joystick, int input) {
  plat::StartInput();
  return plat::PadHeld(joystick, input) ? 1 : 0;
}

int Joy::press(int joystick, int input) { return is(joystick, input); }

int Joy::struck(int, int input) {
  plat::StartInput();
  return plat::TakePadStroke(input) ? 1 : 0;
}
