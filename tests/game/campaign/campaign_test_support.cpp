/*
 * Finds where a level's exit lies and takes the hero there, working on the engine's globals while
 * the scenario harness advances ticks and frames. The marker's position steers the exit helpers:
 * it decides which side the hero is held on and which way he walks. Leaving is detected by
 * comparing the mode and level name after a tick with the name noted beforehand, so a level must
 * already be running.
 */
#include "campaign_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/camera.h"
#include "base/globals.h"
#include "hero/kezo.h"
#include "vidrane/level.h"

namespace campaign_test {

const std::vector<Entry>& Campaign() {
  static const std::vector<Entry> kCampaign = {
      {1, {"LA01", "LA02"}},
      {2, {"LAHERO01", "LAHERO02", "LALO01", "LALO02", "LACH01", "LACH02", "LACA01"}},
      {3, {"RULI01", "RUSW01", "RUSW02"}},
      {6, {"POMI01", "PONU01", "PONU02", "POSS01", "POFT01"}},
      {7, {"PLBAT01", "PLMO01", "PLMO03", "PLFLY01", "PLBE01", "PLBE02", "PLFIX01"}},
      {8, {"WINA02", "WINA01"}},
      {9, {"RUBW02"}, true},
      {10, {"RUBW01"}, true},
      {5, {"WIBK01"}, true},
      {4, {"WIBK02"}, true},
      {12, {"LABR03"}, true},
      {11, {"TRBR02"}, true},
  };
  return kCampaign;
}

bool ExitMarker(int& x, int& y) {
  Level* level = g_lpLevel;
  if (!level) return false;
  const int start = level->typenum("StartLevel"), marker = level->typenum("EndOfLevel");
  for (int n = 1; n < level->size && start > 0 && marker > 0; ++n) {
    const Lobject& o = level->objects[n];
    if (o.type_number() != start || o.frame != 0 || o.link <= 0 || o.link >= level->size) continue;
    const Lobject& exit = level->objects[o.link];
    // The first entrance record with a link in range decides; if it points at something else,
    // later records are not tried.
    if (exit.type_number() != marker) return false;
    x = exit.x;
    y = exit.y;
    return true;
  }
  return false;
}

void ExpectNoNewBoxes(const scenario::Game& game, std::size_t& seen) {
  for (; seen < game.Boxes().size(); ++seen)
    ADD_FAILURE() << game.Boxes()[seen].level << " raised a message box:\n" << game.Boxes()[seen].text;
}

bool RunUntilLevelLeft(scenario::Game& game, int ticks) {
  const std::string level = game.Read().level;
  for (int t = 0; t < ticks; ++t) {
    game.Run(1);
    const scenario::State s = game.Read();
    if (s.mode != scenario::Mode::Game || s.level != level) return true;
  }
  return false;
}

bool MoveNearExit(scenario::Game& game) {
  int x = 0, y = 0;
  if (!ExitMarker(x, y)) return false;
  // The marker is built once the view comes near it: the hero waits beside it first.
  const double side = x < 200 ? x + 48.0 : x - 48.0;
  for (int i = 0; i < 20; ++i) {
    // Clamped at the left and top edges: a marker at x 100 gives side 148, and 148 - 160 = -12
    // becomes 0.
    g_lpCamera->SetPosition(std::max(0.0, side - 160.0), std::max(0.0, y - 150.0));
    g_lpKezo->PlaceAt(side, y - 8.0);
    g_lpKezo->vx = g_lpKezo->vy = 0.0;
    game.Run(1);
    game.Frame();
  }
  return true;
}

bool WalkIntoExit(scenario::Game& game) {
  int x = 0, y = 0;
  if (!ExitMarker(x, y)) return false;
  const std::string level = game.Read().level;
  const double hx = g_lpKezo->dX;
  if ((hx - x) * (hx - x) > 60.0 * 60.0) MoveNearExit(game);
  // Read again, because the move may have changed his side: with the marker at x 500, a hero at
  // 900 is put at 452 and must now go right.
  const std::string key = g_lpKezo->dX > x ? "left" : "right";
  for (int t = 0; t < 150; ++t) {
    game.Play(scenario::Script("0: " + key));
    if (t % 4 == 0) game.Frame();
    const scenario::State s = game.Read();
    if (s.mode != scenario::Mode::Game || s.level != level) return true;
  }
  return false;
}

void TypeSequence(scenario::Game& game, const std::string& codes) {
  static const char* const kKeys[] = {"", "left", "up", "right", "down", "jump"};
  std::string script;
  int tick = 0;
  for (char c : codes) {
    // Codes must be digits 1 to 5, as they index the table directly. The step of two leaves a tick
    // without keys between strokes, so a repeated code is a new press: "2551" gives up at 0, jump
    // at 2 and 4, left at 6, space at 8.
    script += std::to_string(tick) + ": " + kKeys[c - '0'] + "\n";
    tick += 2;
  }
  script += std::to_string(tick) + ": space\n";
  game.Play(scenario::Script(script));
}

}  // namespace campaign_test
