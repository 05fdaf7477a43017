// The rows: for each kind the hero can touch, what the meeting must do.
#include "meeting_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include <cmath>

#include "../level_play.h"
#include "base/globals.h"
#include "base/level_readers.h"
#include "base/sprite_labels.h"
#include "creatures/bee_hive.h"
#include "creatures/fire_rope.h"
#include "creatures/gull.h"
#include "creatures/native_aggressive.h"
#include "creatures/native_old_man.h"
#include "creatures/turtle.h"
#include "frontend/map.h"
#include "mechanisms/lift.h"
#include "mechanisms/lift_receiver.h"
#include "objects/big_chest.h"
#include "objects/bomb.h"
#include "objects/check_point.h"
#include "objects/chest.h"
#include "objects/cloud_manager.h"
#include "objects/entry_marker_manager.h"
#include "objects/nut.h"
#include "objects/obelisk.h"
#include "objects/secret_marker_manager.h"
#include "objects/switch.h"
#include "objects/teleport.h"
#include "texts/draw_texts.h"
#include "vidrane/sprite.h"

namespace meetings {

namespace {

bool Heard(const Seen& seen, const std::string& label) {
  return std::find(seen.sounds.begin(), seen.sounds.end(), label) != seen.sounds.end();
}

// The share of a sprite frame's opaque pixels that the picture shows unchanged with the
// frame's hot spot at (sx, sy) of the 320 x 200 view.
double ShownPart(const std::vector<std::uint32_t>& picture, const Sprite* sprite, int number, int sx, int sy) {
  const Frame* f = sprite ? sprite->frame_at(number) : nullptr;
  if (!f || picture.size() != 320u * 200u) return 0.0;
  int opaque = 0, same = 0;
  for (int row = 0; row < f->height; ++row)
    for (int column = 0; column < f->width; ++column) {
      const std::uint32_t pixel = f->pixels[row * f->width + column];
      if ((pixel >> 24) != 0xFF) continue;
      const int x = sx + f->left + column, y = sy + f->top + row;
      if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
      ++opaque;
      same += (picture[static_cast<std::size_t>(y * 320 + x)] & 0xFFFFFFu) == (pixel & 0xFFFFFFu);
    }
  return opaque ? static_cast<double>(same) / opaque : 0.0;
}

// A picture shown over the view's centre, as the entry text, the secret and the scroll are.
void ShowsAtTheCentre(const Seen& seen, const Sprite* picture, int frame) {
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(ShownPart(seen.frame, picture, frame, 160, 100), 0.9) << picture->name << " frame " << frame;
}

// Picks up what lies just right of the hero (crouches for it, stands up with it), then the
// rest of the script from tick 11.
const char* PickingUp(const char* rest) {
  static std::deque<std::string> scripts;  // the rows keep pointers into them
  return scripts.emplace_back(std::string("0-6: down\n7-10:\n") + rest).c_str();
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

// Walks right for some ticks (at least one, to face right), then jumps where he stands and
// punches every third tick of the jump, jump after jump, until the script's end.
const char* JumpPunching(int walkTicks, int ticks) {
  static std::deque<std::string> scripts;  // the rows keep pointers into them
  std::string script = "0-" + std::to_string(walkTicks - 1) + ": right";
  for (int jump = walkTicks; jump < ticks; jump += 40) {
    script += "\n" + std::to_string(jump) + "-" + std::to_string(jump + 3) + ": jump";
    for (int t = jump + 4; t < jump + 22; t += 3)
      script += "\n" + std::to_string(t) + ": jump punch\n" + std::to_string(t + 1) + "-" + std::to_string(t + 2) + ": jump";
    script += "\n" + std::to_string(jump + 22) + "-" + std::to_string(jump + 39) + ":";
  }
  return scripts.emplace_back(script).c_str();
}

// Walks one way in steps of some ticks with pauses between them, slower than his walk, until
// the tick given, then on at his own pace for as many ticks again.
const char* Pacing(const char* way, int go, int pause, int until) {
  static std::deque<std::string> scripts;  // the rows keep pointers into them
  std::string script;
  int t = 0;
  for (; t < until; t += go + pause)
    script += std::to_string(t) + "-" + std::to_string(t + go - 1) + ": " + way + "\n" + std::to_string(t + go) + "-" +
              std::to_string(t + go + pause - 1) + ":\n";
  script += std::to_string(t) + "-" + std::to_string(2 * t) + ": " + way;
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
      // ---- LACH01: the markers, checkpoints, teleports, chests and the ground spiders ----
      // First the markers, which go for good once met: the entry text greets the hero at the
      // level's start, and the secret lies where the later rows' hero passes.
      {"ReadTheEntryTextAtTheStart", "LACH01", "EntryText", 64, 440, "0-10:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_FALSE(g_lpLevel->objects[seen.record].is_active()) << "the marker stays in the level";
         ASSERT_TRUE(g_lpDrawTexts->IsVisible());
         ShowsAtTheCentre(seen, g_lpEntryMarkerManager->Picture(), g_lpLevel->objects[seen.record].frame);
       }},
      {"FindTheSecret", "LACH01", "Secret", 610, 440, "0-12: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(g_nSecretsFound, 1);
         EXPECT_FALSE(g_lpLevel->objects[seen.record].is_active());
         ASSERT_TRUE(g_lpDrawTexts->IsVisible());
         ShowsAtTheCentre(seen, g_lpSecretMarkerManager->Picture(), 0);
       }},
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
      {"CarryTheCureToTheSickTeleport", "LACH01", "Teleport_sick", 448, 440,
       PickingUp("11-60: right\n61-140:\n141-170: left\n171-200:"),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.carried);
         EXPECT_TRUE(static_cast<CTeleport*>(seen.kind)->m_fHealthy) << "the teleport is still sick";
         EXPECT_TRUE(seen.relocated) << "the cured teleport did not take the hero";
         EXPECT_NEAR(hero.dX, 1100.0, 40.0);
       }},
      {"PunchAChestOpen", "LACH01", "Chest", 935, 440, StrikingRight(1, 40),
       [](const Seen& seen, const CKezo& hero) {
         const CChest& chest = *static_cast<CChest*>(seen.kind);
         EXPECT_EQ(chest.Opened(), 0x1000);
         EXPECT_EQ(chest.Frame(), chest.CurrentSprite()->phases - 1) << "not shown open";
         EXPECT_GT(chest.NextContent(), 0) << "no coin came out";
       }},
      {"BreakTheBigChest", "LACH01", "Skrzynia", 1010, 440, StrikingRight(1, 60),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.kindDead) << "the chest stands";
         EXPECT_TRUE(IsBigChestBroken(g_lpLevel->objects[seen.kind->GetLevelId()]));
         EXPECT_EQ(seen.hearts, seen.hearts0);
       }},
      {"PunchTheSpiderOnItsShelf", "LACH01", "Spider", 1385, 392, StrikingRight(1, 80), DiesOfTheBlows},
      {"StandBeforeTheTwoSpider", "LACH01", "TwoSpider", 1560, 440, "0: right\n1-200:", CostsAHeart},
      // Last: the level is left.
      {"WalkIntoTheExit", "LACH01", "EndOfLevel", 1690, 440, "0-60: right",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.transition);
         EXPECT_FALSE(seen.inLevel) << "still in the level";
         EXPECT_STREQ(CurrentLevelName(), "LACH02");
       }},

      // ---- LACA01: a key into its door ----
      {"CarryAKeyIntoItsDoor", "LACA01", "Key", 292, 440, PickingUp("11-120: right"),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.carried);
         EXPECT_GT(hero.dX, 540.0) << "the door held the hero";
       }},
      {"CarryABoxAndThrowIt", "LACA01", "Box", 405, 440, PickingUp("11-20: right\n21: punch\n22-60:"),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.carried);
         EXPECT_TRUE(Heard(seen, "SndThrowMonster"));
         EXPECT_FALSE(hero.fCarry);
         EXPECT_GT(seen.kind->GetX(), seen.kindX0 + 30.0) << "the box did not fly";
         EXPECT_NEAR(seen.kind->GetY(), 448.0, 4.0) << "the box is not back on the ground";
       }},
      {"ThrowABombItExplodes", "LACA01", "Bomb", 1085, 440, PickingUp("11-16: right\n17: punch\n18-70:"),
       [](const Seen& seen, const CKezo& hero) {
         const CBomb& bomb = *static_cast<const CBomb*>(seen.kind);
         EXPECT_TRUE(seen.carried);
         EXPECT_TRUE(bomb.fExploding || bomb.fGone) << "the bomb did not go off";
         EXPECT_FALSE(seen.alive) << "the exploded bomb is still in play";
         EXPECT_EQ(seen.hearts, seen.hearts0) << "the blast hurt the hero";
       }},
      {"FollowTheGullUntilItsNutFalls", "LACA01", "Gull", 1500, 440, Pacing("left", 4, 3, 182),
       [](const Seen& seen, const CKezo& hero) {
         CostsAHeart(seen, hero);
         EXPECT_FALSE(static_cast<CGull*>(seen.kind)->MissileHeld());
         EXPECT_NE(dynamic_cast<CNut*>(seen.hurtBy), nullptr) << "the gull's nut did not hit the hero";
         EXPECT_DOUBLE_EQ(seen.kindMaxY, seen.kindY0) << "the gull left its flying height";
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
      {"CarryTheLiftSwitchIntoItsReceiver", "RULI01", "winda_switch", 690, 440,
       PickingUp("11-100: right\n101-160:"),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.carried);
         EXPECT_FALSE(seen.alive) << "the switch was not delivered";
         auto* receiver = level_play::RunningOf<CLiftReceiver>("winda_receiver");
         ASSERT_NE(receiver, nullptr);
         EXPECT_EQ(receiver->GetFlags(), 0) << "the receiver still takes a switch";
         CLift* lift = nullptr;
         for (int record : level_play::RecordsOf("winda"))
           if (g_lpLevel->objects[record].x == 800) lift = dynamic_cast<CLift*>(level_play::RunningObject(record));
         ASSERT_NE(lift, nullptr);
         EXPECT_TRUE(lift->fRunning) << "the lift stays";
         EXPECT_LT(lift->GetY(), 370.0) << "the lift did not rise";
       }},
      {"WorkALever", "RULI01", "Switch", 2030, 440, "0-3: up\n4-30:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.lever);
         EXPECT_EQ(static_cast<CSwitch*>(seen.kind)->GetState(), 1);
       }},

      // ---- LAHERO01: the rope in front of the high wall ----
      // Walked up close to it, a jump from the ground catches it: the exit stands on the shelf
      // it leads up to, out of the jump's way.
      {"CatchARopeByAJumpFromTheGround", "LAHERO01", "Lina", 1800, 440, "0-11: right\n12-17: jump right\n18-60: up",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_TRUE(seen.climbed);
         EXPECT_TRUE(seen.inLevel) << "the hero left the level instead";
         EXPECT_LT(seen.minY, seen.y0 - 100.0) << "no climb up";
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

      // ---- POMI01: the small objects, the snail, the turtle ----
      {"WalkIntoTheSnail", "POMI01", "Snail", 1150, 440, "0-60: right", CostsAHeart},
      {"PunchTheSnailStunnedThenDead", "POMI01", "Snail", 1150, 440, StrikingRight(18, 70, "down punch"), DiesOfTheBlows},
      {"StompTheTurtleAwake", "POMI01", "Turtle", 1390, 440, "0-8: right\n9-16: jump right\n17-60:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(seen.hearts, seen.hearts0);
         EXPECT_FALSE(static_cast<CTurtle*>(seen.kind)->fWaiting) << "the turtle sleeps on";
       }},
      {"WalkUnderAButterfly", "POMI01", "ButterFly", 660, 440, "0-60: right",
       [](const Seen& seen, const CKezo& hero) {
         const Lobject& butterfly = g_lpLevel->objects[seen.record];
         const Lobject& placed = CTheGame::tabLevelObjects[seen.record - 1];
         EXPECT_TRUE(butterfly.x != placed.x || butterfly.y != placed.y) << "it did not fly";
         EXPECT_EQ(seen.hearts, seen.hearts0) << "a butterfly hurt the hero";
       }},
      {"JumpIntoTheSpinningBlade", "POMI01", "rotator", 1960, 440, "0-10: right\n11-18: jump right\n19-60:", CostsAHeart},
      {"BreakTheObeliskWithTheWholeScroll", "POMI01", "Obelisk", 2150, 440, "0-16: right",
       [](const Seen& seen, const CKezo& hero) {
         const CObelisk& obelisk = *static_cast<const CObelisk*>(seen.kind);
         EXPECT_GT(obelisk.m_nFrame, 0) << "the obelisk stands whole";
         EXPECT_TRUE(obelisk.m_fShowing) << "the scroll is not shown";
         ShowsAtTheCentre(seen, obelisk.m_lpPiece, 19);  // the last of the 20 pieces, drawn over the rest
       },
       nullptr, false, 0, 0, [] { g_nScrollPieces = 20; }},
      // Last: the hole starts the level again.
      {"WalkIntoTheHole", "POMI01", "dziura", 1660, 440, "0-30: right\n31-220:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(seen.hearts, seen.hearts0 - 1);
         EXPECT_TRUE(Heard(seen, "SndHole"));
         EXPECT_TRUE(seen.restarted) << "the level was not started again";
         EXPECT_NEAR(hero.dX, 1660.0, 2.0) << "the hero is not back where he started";
         EXPECT_NEAR(hero.dY, 451.0, 2.0);
       }},

      // ---- PONU01: the projectiles; the small clam, the hedgehog, the stump on their platforms ----
      {"WalkIntoTheSmallClam", "PONU01", "SmallClam", 1690, 392, "0-60: right", CostsAHeart},
      {"PunchTheSmallClam", "PONU01", "SmallClam", 1690, 392, kPunchOnTheWayRight, DiesOfTheBlows},
      {"WalkIntoTheHedgeHog", "PONU01", "HedgeHog", 2190, 392, "0-60: right", CostsAHeart},
      {"PunchTheHedgeHog", "PONU01", "HedgeHog", 2190, 392, kPunchOnTheWayRight, DiesOfTheBlows},
      {"WalkIntoTheStump", "PONU01", "pieniek", 2690, 392, "0-60: right", CostsAHeart},
      {"PunchTheStump", "PONU01", "pieniek", 2700, 392, kPunchOnTheWayRight, DiesOfTheBlows},
      {"StandWhereTheNutsFall", "PONU01", "orzech", 480, 440, "0: left\n1-60:",
       [](const Seen& seen, const CKezo& hero) {
         CostsAHeart(seen, hero);
         ASSERT_NE(seen.hurtBy, nullptr);
         EXPECT_EQ(seen.hurtBy->GetFlags(), CNut::kKindNut) << "not a nut";
       }},
      {"StandInTheBarrelsWay", "PONU01", "Barrel", 1200, 440, "0: left\n1-250:",
       [](const Seen& seen, const CKezo& hero) {
         CostsAHeart(seen, hero);
         ASSERT_NE(seen.hurtBy, nullptr);
         EXPECT_NE(dynamic_cast<CNut*>(seen.hurtBy), nullptr) << "not a barrel";
         EXPECT_EQ(seen.hurtBy->GetFlags(), CNut::kKindBarrel);
       }},

      // ---- PLMO03: a mosquito at the hero's chest ----
      {"WalkIntoTheMosquito", "PLMO03", "Mosquito4", 400, 440, "0-40: right", CostsAHeart},
      {"PunchTheMosquito", "PLMO03", "Mosquito4", 448, 440, StrikingRight(1, 62), DiesOfTheBlows},

      // ---- POFT01: the flames ----
      {"WalkIntoTheFlameThrower", "POFT01", "FireArm", 480, 440, "0-60: right", CostsAHeart},
      // The flame is built only at the view's edge: the hero walks up to it from out of sight.
      {"WalkIntoTheRopeFlame", "POFT01", "FireRope", 1300, 440, "0-80: right",
       [](const Seen& seen, const CKezo& hero) {
         CostsAHeart(seen, hero);
         EXPECT_TRUE(static_cast<CFireRope*>(seen.kind)->fClimbing) << "the flame did not climb away";
       }},

      // ---- POSS01: a small spider on its thread ----
      {"PunchTheSmallSpider", "POSS01", "SmallSpider", 680, 440, StrikingRight(1, 80), DiesOfTheBlows},
      {"StandUnderTheSmallSpider", "POSS01", "SmallSpider", 692, 440, "0: right\n1-120:", CostsAHeart},

      // ---- PLMEET01: the flyers low enough for a jump punch ----
      {"JumpPunchTheFlutteringBat", "PLMEET01", "Bat1", 380, 440, JumpPunching(1, 80),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(seen.hearts, seen.hearts0) << "the bat reached the hero";
         EXPECT_TRUE(seen.kindDead) << "the bat flutters on";
         EXPECT_TRUE(Heard(seen, "SndSwordMonsterHit"));
         EXPECT_GT(seen.kind->GetY(), seen.kindMaxY - 1.0) << "the dead bat does not fall";
       }},
      {"JumpPunchTheWasp", "PLMEET01", "Wasp4", 680, 440, JumpPunching(1, 80), DiesOfTheBlows},

      // ---- PLBAT01: the bat fluttering in its box, met on the way from the start ----
      // Its box is wide: it comes into his reach in front of him between his jumps.
      {"JumpPunchTheBatInItsBox", "PLBAT01", "Bat1", 400, 440, JumpPunching(1, 160),
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_EQ(seen.hearts, seen.hearts0) << "the bat reached the hero";
         EXPECT_TRUE(seen.kindDead) << "the bat flutters on out of reach";
         EXPECT_TRUE(Heard(seen, "SndSwordMonsterHit"));
       }},

      // ---- PLMO01: the fly on its swing ----
      // It swings down to the hero's jump at the ends of its swing, the right one at the 100th tick.
      {"JumpPunchTheFly", "PLMO01", "Mucha", 1125, 440, JumpPunching(1, 140), DiesOfTheBlows},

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

      // ---- POMI01 again, afresh: a cloud is built once, as the view first comes near it ----
      {"WatchACloudDrift", "POMI01", "Cloud", 1600, 440, "0-60: left",
       [](const Seen& seen, const CKezo& hero) {
         const Lobject& record = g_lpLevel->objects[seen.record];
         CCloud* cloud = nullptr;
         for (int plane = 0; plane < CCloudManager::kPlanes; ++plane)
           for (int n = 0; n < g_lpCloudManager->Count(plane); ++n)
             if (g_lpCloudManager->Cloud(plane, n)->m_lpSprite && g_lpCloudManager->Cloud(plane, n)->GetY() == record.y)
               cloud = g_lpCloudManager->Cloud(plane, n);
         ASSERT_NE(cloud, nullptr) << "the cloud was not built";
         CCloud& drifting = *cloud;
         // Three pixels a tick to the left, for the row's ticks and the few before them.
         EXPECT_LT(drifting.GetX(), record.x - 3.0 * 60) << "the cloud did not drift left";
         EXPECT_GT(drifting.GetX(), record.x - 3.0 * 100);
         EXPECT_GT(ShownPart(seen.frame, drifting.m_lpSprite, 0, static_cast<int>(drifting.GetX() - g_dViewX),
                             static_cast<int>(drifting.GetY() - g_dViewY)),
                   0.9)
             << "the cloud is not drawn where it drifted: " << drifting.GetX() << "," << drifting.GetY() << " view " << g_dViewX << "," << g_dViewY;
       }},

      // ---- WINA01 again, afresh (no heart lost before): the old man ----
      // His scene ends the level, with his piece counted and him taken (the level is left:
      // the next row starts it afresh).
      {"ReachTheExitBesideTheOldMan", "WINA01", "EndOfLevel", 2150, 440, "0-20: right\n21-160:",
       [](const Seen& seen, const CKezo& hero) {
         EXPECT_FALSE(seen.inLevel) << "the old man's scene never ended";
         EXPECT_EQ(g_nScrollPieces, 3) << "the old man's piece is not counted once";
         bool taken = false;  // WINA01 is level 9
         for (int n = 0; n < g_lpMap->DeletedCount(); ++n)
           taken = taken || (g_lpMap->Deleted(n).nLevel == 9 && g_lpMap->Deleted(n).nValue == 1);
         EXPECT_TRUE(taken) << "the old man is not remembered as taken";
       },
       nullptr, false, 0, 0, [] { g_nScrollPieces = 2; }},
      // Afresh: he holds the exit back to the map while he gives and talks.
      {"WaitWhileTheOldManTalks", "WINA01", "Native_OldMan", 2150, 440, "0-20: right\n21-100:",
       [](const Seen& seen, const CKezo& hero) {
         ASSERT_TRUE(seen.inLevel) << "the exit took the hero away from the old man";
         const COldManNative& oldMan = *static_cast<const COldManNative*>(seen.kind);
         EXPECT_TRUE(oldMan.fTalk) << "the old man gives nothing";
         EXPECT_EQ(g_nScrollPieces, 2) << "the piece is counted before the talk is over";
         // The new piece, drawn last over the scroll while he talks.
         ShowsAtTheCentre(seen, oldMan.lpSprites->Get("SprScrollPiece"), g_nScrollPieces);
       },
       nullptr, false, 0, 0, [] { g_nScrollPieces = 2; }},
  };
  return rows;
}

}  // namespace meetings
