// The rows: for each kind the hero can touch, what the meeting must do.
#include "meeting_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include <cmath>

#include "creatures/bee_hive.h"
#include "creatures/native_aggressive.h"
#include "creatures/turtle.h"
#include "objects/check_point.h"
#include "objects/switch.h"

namespace meetings {

namespace {

bool Heard(const Seen& seen, const std::string& label) {
  return std::find(seen.sounds.begin(), seen.sounds.end(), label) != seen.sounds.end();
}

// Walks right, punching every fourth tick.
constexpr const char* kPunchOnTheWayRight =
    "0-2: right\n3: punch\n4-6: right\n7: punch\n8-10: right\n11: punch\n12-14: right\n15: punch\n16-18: "
    "right\n19: punch\n20-22: right\n23: punch\n24-26: right\n27: punch\n28-30: right\n31: punch\n32-34: "
    "right\n35: punch\n36-38: right\n39: punch\n40-50:";

// Walks right for some ticks (at least one, to face right), then strikes where he stands
// every fourth tick until the script's end.
const char* StrikingRight(int walkTicks, int ticks, const char* strike = "punch") {
  static std::deque<std::string> scripts;  // the rows keep pointers into them
  std::string script = "0-" + std::to_string(walkTicks - 1) + ": right";
  for (int t = walkTicks; t < ticks; t += 4)
    script += "\n" + std::to_string(t) + ": " + strike + "\n" + std::to_string(t + 1) + "-" +
              std::to_string(t + 3) + ":";
  return scripts.emplace_back(script).c_str();
}

// A creature the mortal hero walks into costs him one heart.
void CostsAHeart(const Seen& seen, const CKezo&) {
  EXPECT_EQ(seen.hearts, seen.hearts0 - 1);
  EXPECT_TRUE(Heard(seen, "SndHit"));
}

// The hero's blows kill the creature, and it never reaches him.
void DiesOfTheBlows(const Seen& seen, const CKezo&) {
  EXPECT_EQ(seen.hearts, seen.hearts0) << "the creature reached the hero";
  EXPECT_TRUE(seen.kindDead) << "the creature lives on";
  EXPECT_TRUE(Heard(seen, "SndSwordMonsterHit"));
}

}  // namespace

const std::vector<Meeting>& Rows() {
  static const std::vector<Meeting> rows{
      // ---- LACH01: checkpoints and teleports ----
      {"StandOnACheckpoint", "LACH01", "CheckPoint", 150, 440, "0-20: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(static_cast<CCheckPoint*>(seen.kind)->Reached(), 1);
         EXPECT_NEAR(hero.dRespawnX, 200.0, 20.0) << "the respawn point stayed at " << seen.respawnX0;
       }},
      {"StepOnATeleport", "LACH01", "Teleport", 250, 440, "0-20: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.relocated);
         EXPECT_TRUE(seen.transition);
         EXPECT_TRUE(Heard(seen, "SndTeleport"));
         EXPECT_NEAR(hero.dX, 900.0, 40.0);
       }},

      // ---- LACA01: a key into its door ----
      {"CarryAKeyIntoItsDoor", "LACA01", "Key", 292, 440, "0-6: down\n7-10:\n11-120: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.carried);
         EXPECT_GT(hero.dX, 540.0) << "the door held the hero";
       }},

      // ---- RUSW01: the swinging, rolling and bouncing mechanisms ----
      {"ClimbIntoTheCannonAimAndFire", "RUSW01", "Cannon", 380, 440, "0-10: right\n12: up\n18: right\n20: right\n26: jump\n27-60:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.inCannon);
         EXPECT_TRUE(seen.shot);
         EXPECT_LT(seen.minY, seen.y0 - 40.0) << "the shot did not lift the hero";
       }},
      {"RideAWheel", "RUSW01", "Wheel", 640, 340, "60:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.stoodOnKind);
         EXPECT_GT(seen.maxX - seen.minX, 5.0) << "the wheel did not carry the hero";
       }},
      {"ClimbARopeUpAndDown", "RUSW01", "Lina", 790, 440, "0-2: right\n3-8: jump right\n9-40: up\n41-80: down",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.climbed);
         EXPECT_LT(seen.minY, seen.y0 - 60.0) << "no climb up";
         EXPECT_GT(hero.dY, seen.minY + 20.0) << "no climb down";
       }},
      {"BounceOnATrampoline", "RUSW01", "Trampollino", 930, 440, "0-4: right\n5-10: jump right\n11-80:",
       [](const Seen& seen, const CKezo& hero) { EXPECT_LT(seen.minY, 380.0); }},
      {"HangOnAFlyingRopeAndJumpOff", "RUSW01", "FlyingRope", 1190, 340, "0-10: right\n11-20: jump right\n21-50:\n51: jump right\n52-60:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.onFlyingRope);
         EXPECT_FALSE(hero.fOnRope) << "still on the rope";
       }},

      // ---- RULI01: lifts and their kin, the lever ----
      {"RideALift", "RULI01", "winda", 250, 300, "80:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.stoodOnKind);
         EXPECT_GT(seen.maxX - seen.minX, 20.0) << "the lift did not carry the hero";
       },
       nullptr, true, 0, -20},
      {"RideAConveyor", "RULI01", "Tasmociag_plaski", 480, 400, "40:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.stoodOnKind);
         EXPECT_GT(std::abs(hero.dX - seen.x0), 10.0) << "the belt did not carry the hero";
       }},
      {"SinkTheSpecialLift", "RULI01", "Specialna_Winda", 1200, 280, "60:",
       [](const Seen& seen, const CKezo& hero) { EXPECT_GT(seen.kindMaxY, seen.kindY0 + 10.0) << "it did not sink"; }},
      {"ArmAFallingBoard", "RULI01", "Deska", 1450, 360, "60:",
       [](const Seen& seen, const CKezo& hero) { EXPECT_GT(seen.kindMaxY, seen.kindY0 + 10.0) << "it did not fall"; }},
      {"RideTheMerryGoRound", "RULI01", "karuzela", 1800, 250, "80:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.stoodOnKind);
         EXPECT_GT(seen.maxX - seen.minX, 10.0) << "the merry-go-round did not carry the hero";
       },
       nullptr, true, 0, -20},
      {"WorkALever", "RULI01", "Switch", 2030, 440, "0-3: up\n4-30:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.lever);
         EXPECT_EQ(static_cast<CSwitch*>(seen.kind)->GetState(), 1);
       }},

      // ---- LAHERO02: the pick-ups' sounds, the snake ----
      {"TakeACoin", "LAHERO02", "PowerUpCoin", 170, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) { EXPECT_TRUE(Heard(seen, "SndCoin")); }},
      {"TakeAHeart", "LAHERO02", "PowerUp", 234, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) { EXPECT_TRUE(Heard(seen, "SndTakePowerUp")); }},
      {"TakeThreeHearts", "LAHERO02", "PowerUp", 298, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(Heard(seen, "SndTakePowerUp"));
         EXPECT_EQ(hero.nHearts, std::min(seen.hearts0 + 3, hero.nHeartBank)) << "hearts above the bank are not kept";
       }},
      {"TakeAHeartForTheBank", "LAHERO02", "PowerUp", 362, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(Heard(seen, "SndTakePowerUp"));
         EXPECT_EQ(hero.nHeartBank, 4) << "one slot more than the three he starts with";
       }},
      {"TakeImmortality", "LAHERO02", "PowerUp", 426, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(Heard(seen, "SndTakePowerUp"));
         EXPECT_TRUE(hero.fImmortal);
       }},
      {"TakeTheDoubleJump", "LAHERO02", "PowerUp", 490, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(Heard(seen, "SndTakePowerUp"));
         EXPECT_TRUE(hero.fDoubleJump);
       }},
      {"TakeTheGlide", "LAHERO02", "PowerUp", 554, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(Heard(seen, "SndTakePowerUp"));
         EXPECT_TRUE(hero.fGlide);
       }},
      {"TakeTheSword", "LAHERO02", "PowerUp", 618, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(Heard(seen, "SndTakePowerUp"));
         EXPECT_TRUE(hero.fSword);
       }},
      {"TakeFood", "LAHERO02", "PowerUpFood", 682, 440, "0-10: right",
       [](const Seen& seen, const CKezo& hero) { EXPECT_TRUE(Heard(seen, "SndFood")); }},
      {"WalkIntoTheSnake", "LAHERO02", "Snake", 960, 440, "0-40: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(seen.hearts, seen.hearts0 - 1);
         EXPECT_TRUE(Heard(seen, "SndHit"));
       }},
      {"PunchTheSnake", "LAHERO02", "Snake", 960, 440, kPunchOnTheWayRight, DiesOfTheBlows},

      // ---- POMI01: the snail, the turtle ----
      {"WalkIntoTheSnail", "POMI01", "Snail", 1150, 440, "0-60: right", CostsAHeart},
      {"PunchTheSnailStunnedThenDead", "POMI01", "Snail", 1150, 440, StrikingRight(18, 70, "down punch"), DiesOfTheBlows},
      {"StompTheTurtleAwake", "POMI01", "Turtle", 1390, 440, "0-8: right\n9-16: jump right\n17-60:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(seen.hearts, seen.hearts0);
         EXPECT_FALSE(static_cast<CTurtle*>(seen.kind)->fWaiting) << "the turtle sleeps on";
       }},

      // ---- PONU01: the small clam, the hedgehog, the stump on their platforms ----
      {"WalkIntoTheSmallClam", "PONU01", "SmallClam", 1690, 392, "0-60: right", CostsAHeart},
      {"PunchTheSmallClam", "PONU01", "SmallClam", 1690, 392, kPunchOnTheWayRight, DiesOfTheBlows},
      {"WalkIntoTheHedgeHog", "PONU01", "HedgeHog", 2190, 392, "0-60: right", CostsAHeart},
      {"PunchTheHedgeHog", "PONU01", "HedgeHog", 2190, 392, kPunchOnTheWayRight, DiesOfTheBlows},
      {"WalkIntoTheStump", "PONU01", "pieniek", 2690, 392, "0-60: right", CostsAHeart},
      {"PunchTheStump", "PONU01", "pieniek", 2700, 392, kPunchOnTheWayRight, DiesOfTheBlows},

      // ---- PLMO03: a mosquito at the hero's chest ----
      {"WalkIntoTheMosquito", "PLMO03", "Mosquito4", 400, 440, "0-40: right", CostsAHeart},
      {"PunchTheMosquito", "PLMO03", "Mosquito4", 448, 440, StrikingRight(1, 62), DiesOfTheBlows},

      // ---- POFT01: the flames ----
      {"WalkIntoTheFlameThrower", "POFT01", "FireArm", 480, 440, "0-60: right", CostsAHeart},

      // ---- POSS01: a small spider on its thread ----
      {"PunchTheSmallSpider", "POSS01", "SmallSpider", 680, 440, StrikingRight(1, 80), DiesOfTheBlows},
      {"StandUnderTheSmallSpider", "POSS01", "SmallSpider", 692, 440, "0: right\n1-120:", CostsAHeart},

      // ---- PLFIX01: the piranha and the cannon plant ----
      {"StandByThePiranha", "PLFIX01", "Piranha", 440, 440, "0: right\n1-90:", CostsAHeart},
      {"StandWhereThePlantAims", "PLFIX01", "Dzialo", 490, 440, "0: right\n1-150:", CostsAHeart},

      // ---- PLFLY01: the ghost ----
      {"TurnTheBackOnTheGhost", "PLFLY01", "Ghost", 860, 440, "0: left\n1-150:", CostsAHeart},

      // ---- PLBE01: the hives ----
      {"PunchTheLowHiveDown", "PLBE01", "BeeHive", 880, 440, StrikingRight(1, 62),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(static_cast<CBeeHive*>(seen.kind)->fFalling || static_cast<CBeeHive*>(seen.kind)->fCrashed)
             << "the hive hangs on";
       }},
      {"WalkUnderTheHighHive", "PLBE01", "BeeHive", 330, 440, "0-19: right\n20-200:", CostsAHeart},

      // ---- WINA01: the natives ----
      {"WalkIntoTheGuerrilla", "WINA01", "Native_Guerrilla", 520, 440, "0-60: right", CostsAHeart},
      {"PunchTheGuerrilla", "WINA01", "Native_Guerrilla", 575, 440, StrikingRight(1, 60), DiesOfTheBlows},
      {"WalkIntoTheWarrior", "WINA01", "Native_Agressive", 1080, 440, "0-60: right", CostsAHeart},
      {"PunchTheWarriorHurtsIt", "WINA01", "Native_Agressive", 1060, 440, StrikingRight(1, 40),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(seen.hearts, seen.hearts0) << "the warrior reached the hero";
         EXPECT_EQ(static_cast<CAgressiveNative*>(seen.kind)->dLives, 2.0) << "a punch takes one of its three lives";
         EXPECT_FALSE(seen.kindDead);
       }},
  };
  return rows;
}

}  // namespace meetings
