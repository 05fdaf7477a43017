// Every kind that reads its tuning from "Stwory.ini" set up from a damaged copy (every number
// huge, negative, not a number or text): each value it takes is a number the game can play
// with (a speed within a tile a tick, a factor within 0..1, a count or a distance of sane
// size), and no kind asks the player about a value it has held. LA01 holds few of these
// kinds, so the damaged-file table alone would not reach them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/level_readers.h"
#include "bosses/boss_glassy_knight.h"
#include "bosses/boss_knight.h"
#include "bosses/boss_rhino.h"
#include "bosses/boss_rock_pile.h"
#include "bosses/boss_warm.h"
#include "creatures/bat.h"
#include "creatures/bee_hive.h"
#include "creatures/bee_swarm.h"
#include "creatures/cannon_plant.h"
#include "creatures/eagle.h"
#include "creatures/fire_arm.h"
#include "creatures/fire_rope.h"
#include "creatures/fly_tse_tse.h"
#include "creatures/ghost.h"
#include "creatures/gull.h"
#include "creatures/hedge_hog.h"
#include "creatures/mosquito.h"
#include "creatures/native_aggressive.h"
#include "creatures/native_guerrilla.h"
#include "creatures/piranha.h"
#include "creatures/rosiczka.h"
#include "creatures/small_clam.h"
#include "creatures/snail.h"
#include "creatures/snake.h"
#include "creatures/spider.h"
#include "creatures/spider_small.h"
#include "creatures/stump.h"
#include "creatures/turtle.h"
#include "creatures/wasp.h"
#include "../sample_data_with.h"
#include "ini_damage_support.h"
#include "korvel_Ini.h"
#include "mechanisms/cannon.h"
#include "objects/big_chest.h"
#include "objects/bomb.h"
#include "objects/box.h"
#include "objects/chest.h"
#include "objects/trampollino.h"
#include "scenario.h"

namespace {

// What the game can play with.
struct Envelope {
  // Both ends are inclusive: the test compares with GE and LE, so a value held exactly at a bound
  // passes.
  double low, high;
};
// Starts at zero, so a row with this envelope takes magnitudes: a negative speed fails.
constexpr Envelope kSpeed{0.0, 16.0};  // pixels a tick: up to a tile
// For values that may not be zero: a tuning held at 0 passes kSpeed but fails here, where 0.01 is
// the least accepted.
constexpr Envelope kPositiveSpeed{0.01, 16.0};
// A factor above 1 would make the speed grow each tick instead of shrinking it.
constexpr Envelope kFactor{0.0, 1.0};  // a part of a speed kept a tick
// The low end stays clear of zero, since dividing by zero gives infinity; at 0.25 a division
// enlarges the result at most four times.
constexpr Envelope kDivisor{0.25, 50.0};
constexpr Envelope kWeight{0.0, 48.0};
constexpr Envelope kShadow{0.0, 200.0};
// For reaches stored as squared distances: the bound is 512 pixels squared, 262144, so a stored
// 90000 stands for 300 pixels and passes.
constexpr Envelope kSquaredReach{0.0, 512.0 * 512.0};
// Signed, since an offset may point either way along its axis.
constexpr Envelope kPixels{-640.0, 640.0};
constexpr Envelope kSmallCount{0.0, 100.0};
constexpr Envelope kTicks{0.0, 10000.0};

// One checked number: the label printed when it fails, the value copied out of the object, and its
// range. Integer fields are cast to double, which holds a 32-bit int exactly, so one type serves
// for both.
struct Value {
  const char* name;
  double value;
  Envelope envelope;
};

// The values shared by kinds derived from CGroundCreature. It returns a fresh vector, so a row can
// append its kind's own values to it. The labels serve for failure messages and play no part in
// reading the file.
std::vector<Value> Ground(CGroundCreature& c) {
  return {{"JumpPower", c.dJumpPower, kSpeed},         {"Gravity", c.dGravity, kSpeed},
          {"Weight", c.dMyWeight, kWeight},            {"Break", c.dBreak, kFactor},
          {"StunJumpPower", c.dStunJumpPower, kSpeed}, {"KillJumpPower", c.dKillJumpPower, kSpeed},
          {"Podrzut", c.dFlip, kSpeed},                {"ShadowSize", double(c.MyShadowSize), kShadow}};
}

// Takes the base CTheGame, so that rows for unrelated kinds can share it when the shadow is the
// one value they check.
std::vector<Value> Shadow(CTheGame& c) { return {{"ShadowSize", double(c.MyShadowSize), kShadow}}; }

// One row per kind: its name and what it took, read from the ini file set as g_lpIniStwory.
struct Kind {
  const char* name;
  // Builds a new object in the given level on each call, so that its values come from the ini file
  // current at that moment and not from an earlier round.
  std::function<std::vector<Value>(Level*)> read;
};

// T is named by the caller, while F is deduced from the lambda that picks the values. Adding a
// kind takes one more Row in Kinds(), provided T can be built from a Level* and has Init().
template <class T, class F>
Kind Row(const char* name, F values) {
  // The lambda is captured by copy because the row outlives this call; a reference to the
  // parameter would dangle.
  return {name, [values](Level* level) {
            T object(level);
            // The values are picked after Init, so they are those the object holds once it is set
            // up. The object dies on return, but the vector holds copies of its numbers and
            // pointers to string literals, so nothing in it refers to the object.
            object.Init();
            return values(object);
          }};
}

const std::vector<Kind>& Kinds() {
  // Built on the first call and kept for the later damage rounds. The rows hold functions only: no
  // creature exists until read is called.
  static const std::vector<Kind> kinds = {
      Row<CSnake>("Snake", [](CSnake& c) {
        auto v = Ground(c);
        v.push_back({"Inertion", c.dInertion, kDivisor});
        return v;
      }),
      Row<CSpider>("Spider", [](CSpider& c) {
        auto v = Ground(c);
        v.push_back({"Inertion", c.dInertion, kDivisor});
        // A tighter range than kSpeed: at most 2, where the attack acceleration of CStump may
        // reach 16.
        v.push_back({"AttackAcceleration", c.dAttackAcceleration, {0.0, 2.0}});
        return v;
      }),
      Row<CSpiderTwo>("SpiderTwo", [](CSpiderTwo& c) { return Ground(c); }),
      Row<CHedgeHog>("HedgeHog", [](CHedgeHog& c) {
        auto v = Ground(c);
        v.push_back({"AttackAcceleration", c.dAttackAcceleration, {0.0, 2.0}});
        return v;
      }),
      Row<CSmallClam>("SmallClam", [](CSmallClam& c) {
        auto v = Ground(c);
        v.push_back({"XAcceleration", c.dXAcceleration, kSpeed});
        return v;
      }),
      Row<CStump>("Stump", [](CStump& c) {
        auto v = Ground(c);
        v.push_back({"XAcceleration", c.dXAcceleration, kSpeed});
        v.push_back({"AttackAcceleration", c.dAttackAcceleration, kSpeed});
        return v;
      }),
      Row<CSnail>("Snail", [](CSnail& c) { return Ground(c); }),
      Row<CTurtle>("Turtle", [](CTurtle& c) {
        auto v = Ground(c);
        v.push_back({"Inertion", c.dInertion, kDivisor});
        // Counted in ticks here, up to 10000, unlike the nRange of CFireRope, which is checked as
        // a squared distance.
        v.push_back({"Zasieg", double(c.nRange), kTicks});
        return v;
      }),
      Row<CBat>("Bat", [](CBat& c) {
        // Lists its values itself instead of calling Ground, and is stricter: the kill jump and
        // the gravity must be above zero, where Ground lets both be 0.
        return std::vector<Value>{{"KillJumpPower", c.dKillJumpPower, kPositiveSpeed},
                                  {"Gravity", c.dGravity, kPositiveSpeed},
                                  {"AttackRange", double(c.nAttackRange), kSquaredReach},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CGull>("Gull", [](CGull& c) {
        // Among these speeds the take-off speed alone may not be zero.
        return std::vector<Value>{{"JumpPower", c.dJumpPower, kSpeed},
                                  {"Weight", c.dMyWeight, kWeight},
                                  {"StunJumpPower", c.dStunJumpPower, kSpeed},
                                  {"KillJumpPower", c.dKillJumpPower, kSpeed},
                                  {"Gravity", c.dGravity, kSpeed},
                                  {"Acceleration", c.dAcceleration, kSpeed},
                                  {"Breaks", c.dBreaks, kFactor},
                                  {"TakeOffSpeed", c.dTakeOffSpeed, kPositiveSpeed},
                                  {"Flip", c.dFlip, kSpeed},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CGhost>("Ghost", [](CGhost& c) {
        return std::vector<Value>{{"Speed", c.dSpeed, kSpeed}, {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CPiranha>("Piranha", [](CPiranha& c) {
        // Despite its label, VertBreaks is checked as a speed of up to 16, not as a factor within
        // 0..1. The multiplier's top is 16/7, about 2.29, so that seven times it comes to 16, the
        // top of kSpeed.
        return std::vector<Value>{{"VertBreaks", c.dVertBreaks, kPositiveSpeed},
                                  {"VertMultiplier", c.dVertMultiplier, {0.0, 16.0 / 7.0}},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CBeeSwarm>("BeeSwarm", [](CBeeSwarm& c) {
        // Stops short of the 1 that kFactor allows: a factor of 0.99 takes at least a hundredth
        // off a speed each time it is applied, while 1 would never slow it.
        return std::vector<Value>{{"xBreaks", c.dXBreaks, {0.0, 0.99}},
                                  {"yBreaks", c.dYBreaks, {0.0, 0.99}},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CBeeHive>("BeeHive", [](CBeeHive& c) {
        return std::vector<Value>{{"Gravity", c.dGravity, kSpeed}, {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CSpiderSmall>("SmallSpider", [](CSpiderSmall& c) {
        return std::vector<Value>{{"Gravity", c.dGravity, kPositiveSpeed},
                                  {"KillJumpPower", c.dKillJumpPower, kPositiveSpeed},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CFireArm>("FireArm", [](CFireArm& c) {
        return std::vector<Value>{{"xSpeed", c.dXSpeed, kSpeed},
                                  {"Gravity", c.dGravity, kSpeed},
                                  {"Ilosc", double(c.nIlosc), kSmallCount},
                                  {"DeltaKlatek", double(c.nDeltaKlatek), kSmallCount},
                                  {"MiedzyOdstep", double(c.nMiedzyOdstep), kSmallCount},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CFireRope>("FireRope", [](CFireRope& c) {
        // The range is a squared distance, so it may be far larger than the counts and speeds of
        // the other rows.
        return std::vector<Value>{{"Range", double(c.nRange), kSquaredReach},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CAgressiveNative>("AgressiveNative", [](CAgressiveNative& c) {
        return std::vector<Value>{{"xSpeed", c.xSpeed, kSpeed},
                                  {"ySpeedJump", c.ySpeedJump, kSpeed},
                                  {"Gravity", c.Gravity, kSpeed},
                                  {"xAcceleration", c.xAcceleration, kSpeed},
                                  {"Breaks", c.Breaks, kFactor},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CMosquito>("Mosquito", [](CMosquito& c) {
        return std::vector<Value>{{"KillJumpPower", c.dKillJumpPower, kPositiveSpeed},
                                  {"Gravity", c.dGravity, kPositiveSpeed},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CWasp>("Wasp", [](CWasp& c) {
        // Checks the gravity alone: ShadowSize is not looked at for this kind.
        return std::vector<Value>{{"Gravity", c.dGravity, kPositiveSpeed}};
      }),
      Row<CFlyTseTse>("Mucha", [](CFlyTseTse& c) {
        return std::vector<Value>{{"Gravity", c.dGravity, kPositiveSpeed}};
      }),
      Row<CEagle>("Eagle", [](CEagle& c) { return Shadow(c); }),
      Row<CCannonPlant>("CannonPlant", [](CCannonPlant& c) { return Shadow(c); }),
      Row<CRosiczka>("Rosiczka", [](CRosiczka& c) { return Shadow(c); }),
      Row<CGuerrillaNative>("GuerrillaNative", [](CGuerrillaNative& c) { return Shadow(c); }),
      Row<CBomb>("Bomb", [](CBomb& c) {
        // The reach is a plain signed distance within 640 pixels, not a squared one as for CBat.
        return std::vector<Value>{{"Gravity", c.dGravity, kSpeed},     {"Weight", c.dWeight, kWeight},
                                  {"Break", c.dBreak, kFactor},        {"Podrzut", c.dLift, kSpeed},
                                  {"Zasieg", c.dReach, kPixels},       {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CBox>("Box", [](CBox& c) {
        return std::vector<Value>{{"JumpPower", c.dJumpPower, kSpeed},
                                  {"Gravity", c.dGravity, kSpeed},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CTrampollino>("Trampollino", [](CTrampollino& c) {
        // The powers are the hero's own jump powers; the steps divide their difference.
        return std::vector<Value>{{"MinPower", c.dMinPower, {0.0, 48.0}},
                                  {"MaxPower", c.dMaxPower, {0.0, 48.0}},
                                  {"JumpAmount", double(c.nJumpAmount), {1.0, 100.0}}};
      }),
      Row<CChest>("Chest", [](CChest& c) { return Shadow(c); }),
      Row<CBigChest>("BigChest", [](CBigChest& c) { return Shadow(c); }),
      Row<CCannon>("Cannon", [](CCannon& c) {
        return std::vector<Value>{{"BreaksGrnd", c.dBreaksGrnd, kFactor},
                                  {"BreaksAir", c.dBreaksAir, kFactor},
                                  {"Gravity", c.dGravity, kSpeed},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CBossRockPile>("BossRockPile", [](CBossRockPile& c) {
        // The two start offsets may be negative; the speed, the gravity and the factor may not.
        return std::vector<Value>{{"xPoc", c.dxPoc, kPixels},
                                  {"yPoc", c.dyPoc, kPixels},
                                  {"xSpeed", c.dxSpeed, kSpeed},
                                  {"Grav", c.dRockGravity, kSpeed},
                                  {"Breaks", c.dRockBreaks, kFactor},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CBossWarm>("BossWarm", [](CBossWarm& c) {
        return std::vector<Value>{{"xPoc", c.dxPoc, kPixels},
                                  {"yPoc", c.dyPoc, kPixels},
                                  {"xSpeed", c.dxSpeed, kSpeed},
                                  {"Grav", c.dFishGravity, kSpeed},
                                  {"ShadowSize", double(c.MyShadowSize), kShadow}};
      }),
      Row<CBossKnight>("BossKnight", [](CBossKnight& c) { return Shadow(c); }),
      Row<CBossGlassyKnight>("BossGlassyKnight", [](CBossGlassyKnight& c) { return Shadow(c); }),
      Row<CBossRhino>("BossRhino", [](CBossRhino& c) { return Shadow(c); }),
  };
  return kinds;
}

// Swaps a damaged copy in for the game's own ini object, builds each kind against it and checks
// what the kind took, once for each sort of damage. The running game supplies the level that the
// objects need, but no ticks are played.
TEST(StworyBounds, EveryKindTakesPlayableValuesFromADamagedFile) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // Kept so that it can be put back after each round: the damaged object lives for one pass of the
  // loop.
  qelCIni* shipped = g_lpIniStwory;
  // 2147483647 is the largest 32-bit int and -2147483649 lies one below the smallest, so reading
  // the latter as an int overflows. 1e308 still fits a double, but ten times it is infinity.
  for (const char* damage : {"1e308", "2147483647", "-2147483649", "-1e308", "nan", "abc"}) {
    SCOPED_TRACE(damage);
    int replaced = 0;
    // Each round starts again from the staged text, so the damage of one round does not carry into
    // the next.
    const std::string text = ini_damage::WithNumbersReplaced(sample_data::Staged("Stwory.ini"), damage, &replaced);
    // Guards against an empty test: if the replacement matched next to nothing, the kinds would
    // take their usual values and pass. A failed ASSERT leaves the test at once, which is harmless
    // here because the global pointer has not been changed yet.
    ASSERT_GT(replaced, 100);
    qelCIni damaged('.', '=', '[', ']');
    ASSERT_TRUE(damaged.OpenFromMemory("Stwory.ini", text.data(), static_cast<DWORD>(text.size())));
    // From here until the pointer is restored, use EXPECT and not ASSERT: leaving early would
    // destroy the damaged object while the global still points at it.
    g_lpIniStwory = &damaged;
    for (const Kind& kind : Kinds()) {
      SCOPED_TRACE(kind.name);
      for (const Value& v : kind.read(g_lpLevel)) {
        // Catches infinity and NaN by name. NaN would fail the two range checks as well, since
        // comparisons with it are false.
        EXPECT_TRUE(std::isfinite(v.value)) << v.name;
        EXPECT_GE(v.value, v.envelope.low) << v.name;
        EXPECT_LE(v.value, v.envelope.high) << v.name;
      }
    }
    // Must come before the end of the loop body, where the damaged object is destroyed; the game
    // is still running and is closed later.
    g_lpIniStwory = shipped;
  }
  // A held value is logged, not asked about.
  EXPECT_TRUE(game.Boxes().empty()) << game.Boxes().front().text;
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
