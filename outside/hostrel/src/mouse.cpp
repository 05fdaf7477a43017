#include <SDL.h>

#include <cmath>

#include "hostrel/hostrel.h"
#include "input_state.h"

void Mouse::set_view(double x0, double y0, double scale) {
  auto& in = hostrel_detail::Input();
  in.viewX0 = x0;
  in.viewY0 = y0;
  in.viewScale = scale > 0 ? scale : 1;
}

void Mouse::get_xy(int* x, int* y) {
  hostrel_detail::EnsureWatch();
  SDL_PumpEvents();
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  auto& in = hostrel_detail::Input();
  if (x) *x = static_cast<int>(std::floor((wx - in.viewX0) / in.viewScale));
  if (y) *y = static_cast<int>(std::floor((wy - in.viewY0) / in.viewScale));
}

void Mouse::goto_xy(int x, int y) {
  auto& in = hostrel_detail::Input();
  SDL_Window* w = SDL_GetMouseFocus();
  if (!w) w = SDL_GetKeyboardFocus();
  if (!w) return;
  SDL_WarpMouseInWindow(w, static_cast<int>(in.viewX0 + (x + 0.5) * in.viewScale),
                        static_cast<int>(in.viewY0 + (y + 0.5) * in.viewScale));
}

int Mouse::struck(int button) {
  hostrel_detail::EnsureWatch();
  SDL_PumpEvents();
  int sdlButton = button == 1 ? SDL_BUTTON_LEFT : button == 2 ? SDL_BUTTON_MIDDLE : button == 4 ? SDL_BUTTON_RIGHT : 0;
  if (!sdlButton) return 0;
  int& clicks = hostrel_detail::Input().mouseClicks[sdlButton];
  int hit = clicks ? 1 : 0;
  clicks = 0;
  return hit;
}
