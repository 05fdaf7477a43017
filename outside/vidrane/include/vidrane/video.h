// Settings of the video output and the frame it draws into.
#pragma once

class Screen;

class Video {
 public:
  static constexpr int width = 320;
  static constexpr int height = 200;

  static int max_frame_rate;  // frames per second drawn at most; 0 no cap
  // Collision rows are counted from the bottom. Set it before screens are set up and leave
  // it: cells written one way are not found the other way.
  static int upside_down;

  static int low_detail_level();
  static void set_low_detail_level(int level);

  // The screen of the frame being drawn, 320 by 200, set up on first use.
  static Screen* get_screen();

 private:
  static int m_low_detail;
};
