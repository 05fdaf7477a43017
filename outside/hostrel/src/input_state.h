// Input seen through SDL's event watch, so that strokes between two queries are
// never lost, whoever takes the events off SDL's queue.
#pragma once
#include <SDL.h>

namespace hostrel_detail {

struct InputState {
  int keyStrokes[SDL_NUM_SCANCODES] = {};
  int mouseClicks[8] = {};
  int joyStrokes[37] = {};  // by input number
  double viewX0 = 0, viewY0 = 0, viewScale = 1;
};

InputState& Input();
// Installs the event watch once (and starts the parts of SDL input needs).
void EnsureWatch();
// The input number of a controller button or direction, 0 for none.
int JoyInputOfButton(int button);

}  // namespace hostrel_detail
