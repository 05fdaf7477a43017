/*
 * Owns the shared screen and turns it into shown frames. Drawing goes to the screen from
 * get_screen; release_screen just notes a transition mode, and the next show_screen picks it up,
 * builds the frame and passes it to the window. The working buffers live in one VideoState that
 * these functions share.
 */
#include "vidrane/video.h"

#include <algorithm>

#include "vidrane/check.h"
#include "video_state.h"
#include "video_transition.h"
#include "video_window.h"

namespace vidrane::detail {

VideoState::VideoState()
    : memory(Screen::mem_required(Video::width, Video::height, Video::height) / 4 + 1),
      current(std::size_t(Video::width) * Video::height, 0xff000000u),
      shown(current),
      from(current) {}

VideoState& video_state() {
  static VideoState state;
  return state;
}

}  // namespace vidrane::detail

using vidrane::detail::video_state;
using vidrane::detail::VideoState;

int Video::max_frame_rate = 0;
int Video::frame_rate = 0;
int Video::upside_down = 0;
int Video::m_low_detail = 0;

int Video::low_detail_level() { return m_low_detail; }

void Video::set_low_detail_level(int level) { m_low_detail = level; }

// The screen is set up on first use, so callers need no separate start call.
Screen* Video::get_screen() {
  VideoState& s = video_state();
  if (!s.screen.ready()) s.screen.init(s.memory.data(), width, height, width, height);
  return &s.screen;
}

void Video::release_screen(int mode) {
  if (!VIDRANE_CHECK(mode >= 0 && mode <= 4, "Video::release_screen: modes are 0 to 4")) mode = 0;
  video_state().pending_mode = mode;
}

void Video::show_screen() {
  VideoState& s = video_state();
  s.pacer.next_frame(max_frame_rate);
  frame_rate = s.pacer.rate();

  const Screen& screen = *get_screen();
  for (int r = 0; r < height; ++r) {
    const std::uint32_t* row = screen.row(r);
    std::uint32_t* out = s.current.data() + std::size_t(r) * width;
    // Screen cells can have zero alpha, for instance after a clear, so the output is forced
    // opaque.
    for (int c = 0; c < width; ++c) out[c] = row[c] | 0xff000000u;
  }

  if (s.pending_mode && !m_low_detail) {
    // Starts from what was last shown, so a transition that interrupts another goes on from the
    // mixed picture without a jump.
    s.from = s.shown;
    s.transition = s.pending_mode;
    s.step = 0;
  }
  s.pending_mode = 0;
  if (s.transition && m_low_detail) s.transition = 0;
  if (s.transition) {
    const int frames = transition_frames[s.transition];
    // Steps run from 1 to frames. After the last one the transition ends, and the next call copies
    // current straight to shown.
    ++s.step;
    vidrane::detail::compose_transition(s.transition, s.step, frames, s.from.data(), s.current.data(),
                                        s.shown.data(), width, height);
    if (s.step >= frames) s.transition = 0;
  } else {
    s.shown = s.current;
  }
  ++s.frames;

  vidrane::detail::WindowOutput& output = vidrane::detail::window_output();
  // Without a window the frame is still built and counted, so shown_frame and frames_shown keep
  // working.
  if (output.ensure_window()) output.present(s.shown.data());
  vidrane::detail::save_requested_frame(s);
}

void Video::attach(HWND__* window) {
  if (window)
    vidrane::detail::window_output().attach(window);
  else
    vidrane::detail::window_output().detach();
}

HWND__* Video::window() { return vidrane::detail::window_output().window(); }

const std::uint32_t* Video::shown_frame() { return video_state().shown.data(); }

long long Video::frames_shown() { return video_state().frames; }

bool Video::transition_running() { return video_state().transition != 0; }
