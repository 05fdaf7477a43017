/*
 * Scales pictures into an SDL window and keeps the mouse's idea of the view in step with it. One
 * shared output follows one window at a time: attaching looks up the SDL window and watches its
 * size events, and the renderer is made only when a picture is first to be drawn. Each picture
 * then goes through that renderer or, when none could be made, the window surface. Drawing and the
 * mouse mapping take their rectangle from the same placement.
 */
#include "video_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "hostrel/hostrel.h"
#include "platform/sdl_window.h"
#include "platform/window.h"
#include "vidrane/video.h"

namespace vidrane::detail {
namespace {

void on_event(const SDL_Event& event, void* context) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    static_cast<WindowOutput*>(context)->update_view();
}

// The output size of the window: the renderer's when there is one (it may count more
// pixels than the window has points), else the window's.
void output_size(SDL_Window* window, SDL_Renderer* renderer, int& w, int& h) {
  w = h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) SDL_GetWindowSize(window, &w, &h);
}

}  // namespace

WindowOutput& window_output() {
  static WindowOutput output;
  return output;
}

void WindowOutput::attach(HWND window) {
  if (window == m_hwnd) return;
  detach();
  SDL_Window* sdl = plat::SdlWindowOf(window);
  if (!sdl) return;
  m_hwnd = window;
  m_sdl = sdl;
  m_tried_renderer = false;
  if (!m_observing) {
    plat::AddSdlEventObserver(on_event, this);
    m_observing = true;
  }
  update_view();
}

void WindowOutput::detach() {
  release_renderer();
  if (m_observing) {
    plat::RemoveSdlEventObserver(on_event, this);
    m_observing = false;
  }
  m_hwnd = nullptr;
  m_sdl = nullptr;
  // No real size is -1, so the next attach is sure to compare as changed, even for a window of
  // equal size.
  for (int& k : m_view_key) k = -1;
}

bool WindowOutput::window_alive() {
  if (!m_hwnd) return false;
  // The handle must still lead to the same SDL window; finding another or none means the attached
  // one is gone.
  if (plat::SdlWindowOf(m_hwnd) == m_sdl) return true;
  detach();  // destroyed without being let go of
  return false;
}

bool WindowOutput::ensure_window() {
  if (window_alive()) return true;
  if (HWND active = win::GetActiveWindow()) attach(active);
  return m_hwnd != nullptr;
}

void WindowOutput::make_renderer() {
  m_tried_renderer = true;
  m_renderer = SDL_CreateRenderer(m_sdl, -1, 0);
  if (!m_renderer) {
    // Drawing goes through the window's own surface instead.
    std::fprintf(stderr, "vidrane: no renderer (%s); drawing on the window surface\n", SDL_GetError());
    return;
  }
  m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Video::width,
                                Video::height);
  if (!m_texture) {
    std::fprintf(stderr, "vidrane: no texture (%s); drawing on the window surface\n", SDL_GetError());
    // SDL does not allow a window's surface to be used alongside a renderer, so the renderer goes
    // before the fallback.
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    return;
  }
  SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
}

void WindowOutput::release_renderer() {
  if (m_texture) SDL_DestroyTexture(m_texture);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  m_texture = nullptr;
  m_renderer = nullptr;
  m_tried_renderer = false;
}

void WindowOutput::update_view() {
  if (!m_sdl) return;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(m_sdl, &ww, &wh);
  output_size(m_sdl, m_renderer, ow, oh);
  const int key[4] = {ww, wh, ow, oh};
  if (std::equal(key, key + 4, m_view_key)) return;
  std::copy(key, key + 4, m_view_key);
  if (ow <= 0 || oh <= 0) return;
  // The mouse speaks window points; the placement is in output pixels.
  const ViewPlacement p = Video::placement(ow, oh);
  // With 800 points across 1600 output pixels the factor is 0.5, and a left edge at pixel 100
  // becomes point 50.
  const double points = static_cast<double>(ww) / ow;
  Mouse::set_view(p.x * points, p.y * points, p.scale * points);
}

void WindowOutput::present(const std::uint32_t* pixels) {
  if (!window_alive()) return;
  if (SDL_GetWindowFlags(m_sdl) & SDL_WINDOW_MINIMIZED) return;
  // One try per attachment: after a failure the flag stays set and later pictures go straight to
  // the surface.
  if (!m_tried_renderer) make_renderer();
  // A new renderer may count in finer pixels than the window size used at attach, so the mapping
  // is checked again.
  update_view();
  int ow = 0, oh = 0;
  output_size(m_sdl, m_renderer, ow, oh);
  const ViewPlacement p = Video::placement(ow, oh);
  const SDL_Rect target{p.x, p.y, p.width, p.height};
  if (m_renderer) {
    SDL_UpdateTexture(m_texture, nullptr, pixels, Video::width * 4);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (p.width > 0 && p.height > 0) SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    SDL_RenderPresent(m_renderer);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(m_sdl);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  // The surface borrows the caller's pixels without copying; they are only read, and freeing it
  // leaves them alone.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), Video::width,
                                                            Video::height, 32, Video::width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (picture) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    // SDL_BlitScaled writes the clipped rectangle back, so it gets a copy.
    SDL_Rect dst = target;
    if (p.width > 0 && p.height > 0) SDL_BlitScaled(picture, nullptr, surface, &dst);
    SDL_FreeSurface(picture);
  }
  SDL_UpdateWindowSurface(m_sdl);
}

}  // namespace vidrane::detail
