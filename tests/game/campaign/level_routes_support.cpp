/*
 * Replays a level's stored keys as a series of one-tick scripts, so that the game's state can be
 * checked after each tick. A changed mode or level name means success; a missing route, a restart
 * or running out of ticks means failure, with the reason written to the caller's string.
 */
#include "level_routes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/globals.h"
#include "hero/kezo.h"

namespace campaign_test {

std::string RouteText(const std::string& level) {
  std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levels/" + level + ".route");
  // A file that can't be opened gives the same result as an empty one, and the player reports both
  // as having no route.
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

constexpr int kGraceTicks = 40;

bool Tracing() {
  const char* trace = std::getenv("ZEMBRA_ROUTE_TRACE");
  // Unset, empty or starting with '0' means off.
  return trace && *trace && *trace != '0';
}

// Keys 37 and 32 give "0: 37 32"; an empty list gives "0:", a tick with nothing held.
std::string KeysLine(const std::vector<int>& keys) {
  std::string line = "0:";
  for (int key : keys) line += " " + std::to_string(key);
  return line;
}

}  // namespace

bool PlayRoute(scenario::Game& game, std::string* why) {
  const std::string level = game.Read().level;
  const std::string text = RouteText(level);
  if (text.empty()) {
    *why = level + " has no route";
    return false;
  }
  const scenario::Script route(text);
  const bool trace = Tracing();
  for (int t = 0; t < route.Length(); ++t) {
    game.Play(scenario::Script(KeysLine(route.KeysAt(t))));
    game.Frame();
    const scenario::State s = game.Read();
    // Checked before the restart flag, so a tick that changes the level counts as an exit.
    if (s.mode != scenario::Mode::Game || s.level != level) return true;
    if (trace)
      std::printf("%s %5d hero %7.1f,%6.1f hearts %d\n", level.c_str(), t, g_lpKezo->dX, g_lpKezo->dY,
                  g_lpKezo->nHearts);
    if (g_fRestartLevel) {
      char text2[160];
      std::snprintf(text2, sizeof text2, "%s starts again at tick %d (the hero at %.0f,%.0f)", level.c_str(), t,
                    g_lpKezo->dX, g_lpKezo->dY);
      *why = text2;
      return false;
    }
  }
  // The exit's screen transition may take the level away a little after the last key.
  for (int t = 0; t < kGraceTicks; ++t) {
    game.Play(scenario::Script("0:"));
    game.Frame();
    const scenario::State s = game.Read();
    if (s.mode != scenario::Mode::Game || s.level != level) return true;
  }
  char end[160];
  std::snprintf(end, sizeof end, "%s: the route ran out after %d ticks with the hero at %.0f,%.0f", level.c_str(),
                route.Length(), g_lpKezo->dX, g_lpKezo->dY);
  *why = end;
  return false;
}

}  // namespace campaign_test
