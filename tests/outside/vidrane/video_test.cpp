// The video output: placing the view in a window, transitions, the frame-rate cap, saved
// frames and drawing into a window of the window stand-in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "hostrel/hostrel.h"
#include "platform/input_harness.h"
#include "platform/png.h"
#include "platform/sdl_window.h"
#include "platform/window.h"
#include "test_support.h"
#include "vidrane/screen.h"
#include "vidrane/video.h"
#include "vidrane_test_support.h"

namespace {

constexpr std::uint32_t black = 0xff000000u;
constexpr std::uint32_t old_colour = 0xff204060u;
constexpr std::uint32_t new_colour = 0xffa0c0e0u;

std::uint32_t shown(int x, int y) { return Video::shown_frame()[y * Video::width + x]; }

// Shows frames of one colour until no transition runs; the picture is then that colour.
void settle(std::uint32_t colour) {
  Video::get_screen()->fill(colour);
  do {
    Video::release_screen(0);
    Video::show_screen();
  } while (Video::transition_running());
}

class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Video::max_frame_rate = 0;
    Video::set_low_detail_level(0);
    Video::get_screen()->origin(0, 0);
    settle(old_colour);
  }
};

TEST(VideoPlacement, WholeMultiplesWhenTheyFitElseShrunkWithBars) {
  const struct {
    int w, h;
    ViewPlacement p;
  } table[] = {
      {320, 200, {0, 0, 320, 200, 1.0}},     {960, 600, {0, 0, 960, 600, 3.0}},
      {1000, 700, {20, 50, 960, 600, 3.0}},  {1920, 1080, {160, 40, 1600, 1000, 5.0}},
      {700, 200, {190, 0, 320, 200, 1.0}},   {639, 399, {159, 99, 320, 200, 1.0}},
      {160, 200, {0, 50, 160, 100, 0.5}},    {320, 100, {80, 0, 160, 100, 0.5}},
      {1, 1, {0, 0, 1, 1, 1.0 / 320}},       {0, 600, {0, 0, 0, 0, 0.0}},
      {-5, 600, {0, 0, 0, 0, 0.0}},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(std::to_string(t.w) + " x " + std::to_string(t.h));
    const ViewPlacement p = Video::placement(t.w, t.h);
    EXPECT_EQ(p.x, t.p.x);
    EXPECT_EQ(p.y, t.p.y);
    EXPECT_EQ(p.width, t.p.width);
    EXPECT_EQ(p.height, t.p.height);
    EXPECT_DOUBLE_EQ(p.scale, t.p.scale);
    EXPECT_LE(p.x + p.width, std::max(t.w, 0));
    EXPECT_LE(p.y + p.height, std::max(t.h, 0));
  }
}

TEST_F(VideoTest, ShownFramesCarryTheDrawnPixelsOpaque) {
  Screen* s = Video::get_screen();
  s->fill(0x00123456u);  // alpha in the frame buffer does not reach the picture
  s->row(199)[319] = 0x80ff0000u;
  const long long before = Video::frames_shown();
  Video::release_screen(0);
  Video::show_screen();
  EXPECT_EQ(Video::frames_shown(), before + 1);
  EXPECT_EQ(shown(0, 0), 0xff123456u);
  EXPECT_EQ(shown(319, 199), 0xffff0000u);
}

TEST_F(VideoTest, TransitionsRunFromTheLastPictureToTheNewFrames) {
  // What the first picture of each transition looks like, at a few points.
  const struct {
    int mode;
    int x, y;
    std::uint32_t first;
  } table[] = {
      {1, 100, 100, 0xff2a4a6au},  // 1/12 of the way from the old colour to the new
      {2, 0, 100, new_colour},     // the wipe has uncovered 26 columns at the left
      {2, 26, 100, old_colour},
      {3, 100, 100, 0xff1c3854u},  // the old picture darkening
      {4, 5, 0, new_colour},       // blinds: the first row of each band of 8 shows, the rest not yet
      {4, 5, 1, old_colour},
      {4, 5, 8, new_colour},
  };
  for (const auto& t : table) {
    SCOPED_TRACE("mode " + std::to_string(t.mode));
    settle(old_colour);
    Video::get_screen()->fill(new_colour);
    Video::release_screen(t.mode);
    Video::show_screen();
    EXPECT_EQ(shown(t.x, t.y), t.first);
    EXPECT_TRUE(Video::transition_running());
    // Plain releases while it runs do not stop it; it ends on its own frame count.
    for (int i = 2; i < Video::transition_frames[t.mode]; ++i) {
      Video::release_screen(0);
      Video::show_screen();
    }
    EXPECT_TRUE(Video::transition_running());
    EXPECT_NE(shown(319, 199), new_colour);
    Video::release_screen(0);
    Video::show_screen();
    EXPECT_FALSE(Video::transition_running());
    EXPECT_EQ(shown(t.x, t.y), new_colour);
    EXPECT_EQ(shown(319, 199), new_colour);
  }
}

TEST_F(VideoTest, FadeThroughBlackIsBlackHalfWayAndFollowsTheFramesDrawnMeanwhile) {
  Video::get_screen()->fill(new_colour);
  Video::release_screen(3);
  for (int i = 0; i < Video::transition_frames[3] / 2; ++i) Video::show_screen();
  EXPECT_EQ(shown(160, 100), black);
  // The frames drawn while it runs are what it fades into.
  Video::get_screen()->fill(0xffffffffu);
  Video::show_screen();
  EXPECT_EQ(shown(160, 100), 0xff1f1f1fu);
}

TEST_F(VideoTest, LowDetailAndUnknownModesShowFramesPlainly) {
  Video::set_low_detail_level(1);
  Video::get_screen()->fill(new_colour);
  Video::release_screen(1);
  Video::show_screen();
  EXPECT_FALSE(Video::transition_running());
  EXPECT_EQ(shown(0, 0), new_colour);
  Video::set_low_detail_level(0);

  // Switching to low detail cuts a running transition short.
  settle(old_colour);
  Video::get_screen()->fill(new_colour);
  Video::release_screen(2);
  Video::show_screen();
  Video::set_low_detail_level(1);
  Video::show_screen();
  EXPECT_FALSE(Video::transition_running());
  EXPECT_EQ(shown(300, 0), new_colour);
  Video::set_low_detail_level(0);

  vtest::CheckRecorder checks;
  settle(old_colour);
  Video::get_screen()->fill(new_colour);
  Video::release_screen(5);
  Video::show_screen();
  EXPECT_FALSE(Video::transition_running());
  EXPECT_EQ(shown(0, 0), new_colour);
  ASSERT_EQ(checks.expressions.size(), 1u);
}

TEST_F(VideoTest, TheCapSpacesShownFramesAndTheRateIsMeasured) {
  using namespace std::chrono;
  Video::max_frame_rate = 100;
  const auto start = steady_clock::now();
  for (int i = 0; i < 21; ++i) Video::show_screen();
  // 20 gaps of 10 ms; the first frame may have been due up to one gap before the start.
  EXPECT_GE(steady_clock::now() - start, milliseconds(190));

  Video::max_frame_rate = 50;
  const auto second = steady_clock::now();
  // Long enough for one whole measured second at the cap, whenever the last one began.
  while (steady_clock::now() - second < milliseconds(2100)) Video::show_screen();
  EXPECT_GE(Video::frame_rate, 1);
  EXPECT_LE(Video::frame_rate, 50);
}

TEST_F(VideoTest, SavedFramesHoldTheShownPicture) {
  testing_support::TempDir dir;
  Screen* s = Video::get_screen();
  s->fill(0xff000000u);
  for (int r = 0; r < Video::height; ++r)
    for (int c = 0; c < Video::width; ++c)
      s->row(r)[c] = 0xff000000u | (std::uint32_t(r) << 8) | std::uint32_t(c & 0xff);
  Video::release_screen(0);
  Video::show_screen();
  const std::string path = dir.File("frame.png");
  ASSERT_TRUE(Video::save_frame(path.c_str()));
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::LoadPng(path, pixels, w, h));
  ASSERT_EQ(w, Video::width);
  ASSERT_EQ(h, Video::height);
  EXPECT_EQ(pixels, std::vector<std::uint32_t>(Video::shown_frame(), Video::shown_frame() + w * h));
  EXPECT_EQ(pixels[std::size_t(7) * w + 300], 0xff00072cu);

  EXPECT_FALSE(Video::save_frame(dir.File("no/such/folder/frame.png").c_str()));
  EXPECT_FALSE(Video::save_frame(nullptr));
}

// The upside-down row order of collision maps does not turn the picture over.
TEST_F(VideoTest, UpsideDownScreensShowTheRightWayUp) {
  Video::upside_down = 1;
  Screen* s = Video::get_screen();
  s->fill(old_colour);
  s->row(0)[0] = new_colour;  // top-left as drawn
  Video::show_screen();
  Video::upside_down = 0;
  EXPECT_EQ(shown(0, 0), new_colour);
  EXPECT_EQ(shown(0, 199), old_colour);
}

LRESULT plain_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

std::uint32_t window_pixel(SDL_Window* window, int x, int y) {
  std::uint32_t pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window), &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
      << SDL_GetError();
  return pixel | 0xff000000u;
}

// The view point under a window point, as the mouse reports it.
std::pair<int, int> mouse_at(SDL_Window* window, int x, int y) {
  SDL_WarpMouseInWindow(window, x, y);
  plat::harness::Pump();  // the mouse is read as the last pump left it
  int vx = -1, vy = -1;
  Mouse::get_xy(&vx, &vy);
  return {vx, vy};
}

TEST_F(VideoTest, FramesAreDrawnIntoTheWindowWithBarsAndTheMouseKnowsWhere) {
  win::WNDCLASS wc{};
  wc.lpfnWndProc = plain_proc;
  wc.hInstance = win::GetModuleHandle(nullptr);
  wc.lpszClassName = "vidraneVideoTest";
  ASSERT_NE(win::RegisterClass(&wc), 0);
  HWND hwnd = win::CreateWindow("vidraneVideoTest", "video test", win::WS_OVERLAPPEDWINDOW, 0, 0, 700, 500,
                                nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(hwnd, nullptr);
  win::ShowWindow(hwnd, win::SW_SHOW);
  SDL_Window* sdl = plat::SdlWindowOf(hwnd);

  // The active window is taken when none was given.
  Screen* s = Video::get_screen();
  s->fill(old_colour);
  for (int r : {50, 51})
    for (int c : {100, 101}) s->row(r)[c] = new_colour;  // view pixel (100, 50), large enough to survive shrinking
  Video::show_screen();
  ASSERT_EQ(Video::window(), hwnd);

  // 700 x 500: twice the view, at (30, 50).
  EXPECT_EQ(window_pixel(sdl, 29, 250), black);
  EXPECT_EQ(window_pixel(sdl, 30, 250), old_colour);
  EXPECT_EQ(window_pixel(sdl, 669, 449), old_colour);
  EXPECT_EQ(window_pixel(sdl, 670, 449), black);
  EXPECT_EQ(window_pixel(sdl, 350, 49), black);
  EXPECT_EQ(window_pixel(sdl, 30 + 200, 50 + 100), new_colour);
  EXPECT_EQ(window_pixel(sdl, 30 + 201, 50 + 101), new_colour);
  EXPECT_EQ(mouse_at(sdl, 30 + 201, 50 + 101), std::make_pair(100, 50));
  EXPECT_EQ(mouse_at(sdl, 0, 0), std::make_pair(-15, -25));

  // 400 x 100: half the view, with bars at the sides.
  SDL_SetWindowSize(sdl, 400, 100);
  Video::show_screen();
  EXPECT_EQ(window_pixel(sdl, 119, 50), black);
  EXPECT_EQ(window_pixel(sdl, 120, 50), old_colour);
  EXPECT_EQ(window_pixel(sdl, 170, 25), new_colour);
  EXPECT_EQ(mouse_at(sdl, 170, 25), std::make_pair(100, 50));

  // Letting go of the window before it goes; a destroyed window is let go of as well.
  Video::attach(nullptr);
  EXPECT_EQ(Video::window(), nullptr);
  Video::attach(hwnd);
  EXPECT_EQ(Video::window(), hwnd);
  win::DestroyWindow(hwnd);
  Video::show_screen();
  EXPECT_EQ(Video::window(), nullptr);
  win::UnregisterClass("vidraneVideoTest", wc.hInstance);
}

}  // namespace
