// The video output: the frame the game draws (a 320 by 200 Screen), shown in a window
// scaled with its aspect kept, at a capped frame rate, with transitions between frames.
//
// A frame is drawn on get_screen's screen, ended with release_screen (mode) and shown with
// show_screen. The window is the one given to attach, else the active window of the window
// stand-in at the first show. Without a window frames are still counted, composed and
// saved, so headless runs behave as windowed ones.
//
// Release modes: 0 shows the frame as it is; 1 to 4 start a transition from the last shown
// picture to the frames that follow, over transition_frames[mode] shown frames:
//   1 cross-fade, 2 wipe from the left, 3 fade through black, 4 blinds (8-row bands from the
//   top). A new transition starts from the picture on show, whatever runs. At the low detail
//   level every release is plain.
//
// Saving frames: Video::save_frame writes the last shown picture as PNG. The environment
// setting ZEMBRA_SAVE_FRAME=FILE saves each shown frame to FILE (with "%d" in FILE, each to its
// own file numbered from 1; without, FILE always holds the latest); ZEMBRA_SAVE_FRAME_COUNT=N
// stops after the first N.
#pragma once
#include "vidrane/api.h"
#include <cstdint>

class Screen;
struct HWND__;

// Where the view lies in an output of some size, in the output's pixels.
struct VIDRANE_API ViewPlacement {
  int x;
  int y;
  int width;     // 0 when the output has no room at all
  int height;
  double scale;  // output pixels per view pixel
};

class VIDRANE_API Video {
 public:
  static constexpr int width = 320;
  static constexpr int height = 200;
  static constexpr int transition_frames[5] = {0, 12, 12, 16, 8};

  // show_screen shows at most this many frames a second, waiting for the next one's turn;
  // 0 (or less) no cap.
  static int max_frame_rate;
  // Frames shown in the last measured second (measured about once a second).
  static int frame_rate;
  // Collision rows are counted from the bottom. Set it before screens are set up and leave
  // it: cells written one way are not found the other way.
  static int upside_down;

  static int low_detail_level();
  static void set_low_detail_level(int level);

  // The screen of the frame being drawn, 320 by 200, set up on first use. It keeps what was
  // drawn on it until drawn over.
  static Screen* get_screen();
  // Ends the frame; mode 0 plain, 1 to 4 a transition (see above); other modes are reported
  // and taken as 0.
  static void release_screen(int mode);
  // Shows the frame in the window (after waiting for its turn under max_frame_rate).
  static void show_screen();

  // The window to draw in (a window of the window stand-in); null lets go of it. Let go of
  // it before the window is destroyed.
  static void attach(HWND__* window);
  static HWND__* window();
  // The largest whole multiple of the view that fits the output, centred; in an output
  // smaller than the view, the view shrunk with its aspect kept, centred (bars at the sides
  // or at top and bottom).
  static ViewPlacement placement(int output_width, int output_height);

  // The picture shown last, width * height pixels 0xFFRRGGBB, rows from the top (black
  // before the first frame).
  static const std::uint32_t* shown_frame();
  static long long frames_shown();  // since the program started
  static bool transition_running();
  // Writes the last shown picture as a PNG file; false when it cannot.
  static bool save_frame(const char* path);

 private:
  static int m_low_detail;
};
