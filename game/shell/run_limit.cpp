/*
 * Ends a run at a tick count taken from the environment, after drawing and optionally saving a
 * last frame.
 */
#include "shell/run_limit.h"

#include <cstdio>
#include <cstdlib>

#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "vidrane/video.h"

bool RunLimitReached(long ticks_done) {
  // Read once, at the first call; unset or non-numeric text gives 0, which means no limit.
  static const long limit = [] {
    const char* text = std::getenv("ZEMBRA_RUN_TICKS");
    return text ? std::strtol(text, nullptr, 10) : 0L;
  }();
  // Equality makes this fire once: with a limit of 100, tick 101 returns false again.
  if (limit <= 0 || ticks_done != limit) return false;
  if (g_lpKezoApp) g_lpKezoApp->Draw();
  if (const char* png = std::getenv("ZEMBRA_RUN_PNG"); png && *png) {
    if (Video::save_frame(png))
      std::printf("zembra: ran %ld ticks; the last frame is in %s\n", ticks_done, png);
    else
      std::fprintf(stderr, "zembra: ran %ld ticks; cannot save the last frame to %s\n", ticks_done, png);
    std::fflush(stdout);
  }
  // Posted, not sent, so the current step finishes before PumpMessages dispatches the close.
  win::PostMessage(g_hMainWindow, win::WM_CLOSE, 0, 0);
  return true;
}
