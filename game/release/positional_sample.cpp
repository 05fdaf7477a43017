// A sample of the outside library played, or kept up to date, with its volume and pan
// taken from where it sounds relative to the hero.
#include <algorithm>

#include "base/globals.h"
#include "base/the_game.h"
#include "hero/kezo.h"
#include "vidrane/sample.h"

void CTheGame::PlayPositionalSample(Sample* sample, std::uint32_t* handle, int* pan, int* volume, double px,
                                    double py, int keepFinished) {
  if (!sample || !handle || !pan || !volume) return;
  const double d = DistanceToHero(px, py);
  if (d <= 120.0)
    *volume = 0xFFFF;
  else if (d < 400.0)
    *volume = 0xFFFF - static_cast<int>((d - 120.0) * 234.0);
  else
    *volume = 0;
  const double o = std::clamp(px - (g_lpKezo ? g_lpKezo->dX : 0.0), -320.0, 320.0);
  if (o < -60.0)
    *pan = static_cast<int>((o + 60.0) * 11.5);
  else if (o > 60.0)
    *pan = static_cast<int>((o - 60.0) * 11.5);
  else
    *pan = 0;
  if (*handle == 0) {
    *handle = sample->play(*pan, *volume, -1, 0);
  } else if (!sample->playing(*handle)) {
    if (!keepFinished) *handle = sample->play(*pan, *volume, -1, 0);
  } else {
    sample->change_volume(*handle, *volume);
    sample->change_panning(*handle, *pan);
  }
}
