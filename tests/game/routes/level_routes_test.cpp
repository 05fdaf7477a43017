// Every level of the campaign's groups is finished by its route: the real hero, started at
// the level's entrance 0 as the map or the level before brings him, plays the route's keys
// tick by tick (no developer sequence, never placed) and leaves through the exit that leads
// on, keeping at least one heart and never starting the level again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../test_frames.h"
#include "../campaign/campaign_test_support.h"
#include "../campaign/level_routes.h"
#include "vidrane/video.h"

namespace {

struct Leg {
  std::string level, next;  // next: the level the exit leads to, "" for the map
};

std::vector<Leg> Legs() {
  std::vector<Leg> legs;
  for (const campaign_test::Entry& row : campaign_test::Campaign()) {
    if (row.boss) continue;
    for (std::size_t i = 0; i < row.levels.size(); ++i)
      legs.push_back({row.levels[i], i + 1 < row.levels.size() ? row.levels[i + 1] : ""});
  }
  return legs;
}

void PrintTo(const Leg& leg, std::ostream* out) { *out << leg.level << " -> " << (leg.next.empty() ? "map" : leg.next); }

class Route : public ::testing::TestWithParam<Leg> {};

TEST_P(Route, TakesTheHeroFromTheStartToTheExit) {
  const Leg& leg = GetParam();
  ASSERT_FALSE(campaign_test::RouteText(leg.level).empty()) << leg.level << " has no route: data/levels/" << leg.level << ".route";
  scenario::Game game;
  ASSERT_TRUE(game.Start(leg.level));
  Video::max_frame_rate = 0;  // a frame every tick, as the campaign's run draws them
  std::string why;
  const bool left = campaign_test::PlayRoute(game, &why);
  test_frames::SaveShown("route-" + leg.level + "-end");
  ASSERT_TRUE(left) << why;
  const scenario::State s = game.Read();
  if (leg.next.empty()) {
    EXPECT_EQ(s.mode, scenario::Mode::Map);
  } else {
    EXPECT_EQ(s.mode, scenario::Mode::Game);
    EXPECT_EQ(s.level, leg.next);
  }
  std::size_t boxes = 0;
  campaign_test::ExpectNoNewBoxes(game, boxes);
  EXPECT_EQ(game.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Campaign, Route, ::testing::ValuesIn(Legs()),
                         [](const ::testing::TestParamInfo<Leg>& info) { return info.param.level; });

}  // namespace
