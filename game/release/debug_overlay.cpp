/*
 * Builds a line of statistics and stamps it over what the screen holds. DrawDebugOverlay turns the
 * text of DebugOverlayLine into font frames, lets LayOutText place them, measures the box they
 * cover, blackens it and then stamps the glyphs. Font, character frames and layout width come from
 * g_lpDrawTexts, so without it nothing is drawn.
 */
#include "release/debug_overlay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/globals.h"
#include "base/the_game.h"
#include "shell/demo_record.h"
#include "sound/sound_ruler.h"
#include "texts/draw_texts.h"
#include "texts/text_layout.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
// The bitmap font's texts start at (15, 40) of the view; the line starts at (1, 1).
constexpr int kShiftX = 1 - 15;
// Together with kShiftX this moves a glyph laid out at (15, 40) by (-14, -39), to (1, 1).
constexpr int kShiftY = 1 - 40;

}  // namespace

std::string DebugOverlayLine() {
  char line[1024];
  if (g_fDemoRecord)
    std::snprintf(line, sizeof line, "%d", g_nNumberOfFrame);
  else
    std::snprintf(line, sizeof line,
                  "%d FPS (%d) SoundMem = %d NumberOfFrame = %d FreeSoundSources = %d  SizeOfRunTbl = %d",
                  Video::frame_rate, Video::max_frame_rate, static_cast<int>(KezoSoundRuler::SoundMemory()),
                  g_nNumberOfFrame, KezoSoundRuler::FreeSourceCount(), CTheGame::nIloscRun);
  return line;
}

int DrawDebugOverlay(Screen& screen) {
  const Sprite* font = g_lpDrawTexts ? g_lpDrawTexts->Font() : nullptr;
  if (!font || !screen.ready()) return 0;
  const std::string text = DebugOverlayLine();
  std::vector<int> frames(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) frames[i] = g_lpDrawTexts->FrameOf(text[i]);
  const frontend::TextLayoutFont layout{g_lpDrawTexts->Width(), font->bottom, [font](int frame) {
                                          const Frame* f = font->frame_at(frame);
                                          return f ? int{f->left} : 0;
                                        }};
  const std::vector<frontend::Glyph> glyphs = frontend::LayOutText(text, frames, layout);
  // Black behind the glyphs' boxes, row by row of the view, then the glyphs in white.
  int top = screen.height(), bottom = 0, left = screen.width(), right = 0;
  // The box starts inside out, top at the height and bottom at 0, so when no glyph has a frame the
  // row loop below does not run.
  for (const frontend::Glyph& g : glyphs) {
    const Frame* f = font->frame_at(g.nFrame);
    if (!f) continue;
    const int gx = static_cast<int>(g.dX) + kShiftX, gy = static_cast<int>(g.dY) + kShiftY;
    left = std::min(left, gx + f->left);
    right = std::max(right, gx + f->right);
    top = std::min(top, gy + f->top);
    bottom = std::max(bottom, gy + f->bottom);
  }
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, screen.width()), bottom = std::min(bottom, screen.height());
  // After the clamping, right can be smaller than left, as when the glyphs lie wholly beside the
  // view; the inner max then makes the range empty instead of reversed.
  for (int r = top; r < bottom; ++r) std::fill(screen.row(r) + left, screen.row(r) + std::max(left, right), kBlack);
  // A separate pass after the fill, so that no black covers a glyph. Positions are cut to whole
  // pixels exactly as for the box, which keeps the two aligned.
  for (const frontend::Glyph& g : glyphs)
    if (font->frame_at(g.nFrame))
      screen.stamp(static_cast<int>(g.dX) + kShiftX - screen.origin_x(),
                   static_cast<int>(g.dY) + kShiftY - screen.origin_y(), *font, g.nFrame, kWhite);
  return 1;
}
