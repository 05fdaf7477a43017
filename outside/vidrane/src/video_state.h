// What the video output keeps between frames.
#pragma once
#include <cstdint>
#include <vector>

#include "frame_pacer.h"
#include "vidrane/screen.h"
#include "vidrane/video.h"

namespace vidrane::detail {

struct VideoState {
  std::vector<std::uint32_t> memory;   // the screen's cells and row table
  Screen screen;
  std::vector<std::uint32_t> current;  // the frame being shown, as drawn
  std::vector<std::uint32_t> shown;    // the picture shown last
  std::vector<std::uint32_t> from;     // the picture a running transition starts from
  int pending_mode = 0;                // of the last release_screen
  int transition = 0;                  // mode of the running transition, 0 none
  int step = 0;                        // pictures of it shown so far
  long long frames = 0;
  FramePacer pacer;

  VideoState();
};

VideoState& video_state();

// Saves the frame just shown where ZEMBRA_SAVE_FRAME asks for it.
void save_requested_frame(const VideoState& state);

}  // namespace vidrane::detail
