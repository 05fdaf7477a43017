// Showing pictures in a window of the window stand-in through SDL: a renderer with a
// streaming texture, or the window's own surface where no renderer can be had.
#pragma once
#include <cstdint>

#include "platform/win_types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vidrane::detail {

// At exit nothing is let go of: SDL may be gone already, and what it holds goes with the
// process.
class WindowOutput {
 public:
  void attach(HWND window);
  void detach();
  HWND window() const { return m_hwnd; }
  // Attaches the active window when none is attached; false when there is no window.
  bool ensure_window();
  // Shows a Video::width by Video::height picture scaled into the window.
  void present(const std::uint32_t* pixels);
  // Tells the mouse where the view lies when the window's size changed since it last did.
  void update_view();

 private:
  bool window_alive();
  void make_renderer();
  void release_renderer();

  HWND m_hwnd = nullptr;
  SDL_Window* m_sdl = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  bool m_tried_renderer = false;
  bool m_observing = false;
  int m_view_key[4] = {-1, -1, -1, -1};  // window and output sizes the mouse was told about
};

WindowOutput& window_output();

}  // namespace vidrane::detail
