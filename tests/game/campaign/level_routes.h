// The routes: for every level of the campaign's groups, the keys a player holds from the
// level's start to its exit, kept beside the level as "data/levels/NAME.route" (the
// scenario harness's script text: "FIRST[-LAST]: KEY KEY ...", ticks from the level's
// first tick, '#' comments). A route is played as the player plays: one tick with its
// keys, then one frame, the hero never placed. Routes hold in the campaign's run, where
// the hero comes into each level with the speed, hearts and power-ups the level before
// left him (his speed carries over an exit): a level started afresh may play otherwise.
#pragma once
#include <string>

#include "scenario.h"

namespace campaign_test {

// The route's text of a level; "" when the level has none.
std::string RouteText(const std::string& level);

// Plays the route of the level being played from its first tick. True when the hero left
// the level through an exit before the route ran out (another level, or the map); else
// false, with the reason in why. The hero losing his last heart, or the level starting
// again (a hole, a lost life), also ends the route with false. ZEMBRA_ROUTE_TRACE=1 prints
// the hero's place and keys at every tick (for writing a route).
bool PlayRoute(scenario::Game& game, std::string* why);

}  // namespace campaign_test
