// The hero's tuning from "Kezo.ini" with its checks, and the resets of its life cycle: a new
// game or game over (Reset), the game-over test of the game step, and the start of a level.
#include "base/camera.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"

namespace {

constexpr const char* kFile = "Kezo.ini";

// The hero may not cover more than a tile (16 pixels) a tick: a rise of JumpPower over
// JumpSpeed ticks falls back at up to 1.5 times that rate, and the sideways speed in the air
// reaches 4 * JumpRange / JumpSpeed.
constexpr double kMaxRisePerTick = 10.0;
constexpr double kMaxAirSpeed = 12.0;
// Water turns a fall around by Gravity / (Inertion * Speed) a tick.
constexpr double kMaxWaterTurn = 4.0;

// One value of the tuning: its key, where it goes, the value taken when it is missing or
// no number (the shipped one), and the range a designer may tune it in.
struct TuningValue {
  const char* key;
  double CKezo::*member;
  double fallback, low, high;
};

// Speeds are pixels a tick, JumpSpeed ticks a step, the inertias factors of the speeds, the
// brakes factors applied once a step.
constexpr TuningValue kGround[] = {
    {"Speed", &CKezo::dGroundSpeed, 3.5, 0.1, 8.0},
    {"JumpSpeed", &CKezo::dGroundJumpSpeed, 3.0, 1.0, 12.0},
    {"Gravity", &CKezo::dGroundGravity, 4.0, 0.1, 16.0},
    {"JumpPower", &CKezo::dGroundJumpPower, 24.0, 1.0, 48.0},
    {"VertBreaks", &CKezo::dGroundVertBreaks, 0.5, 0.01, 1.0},
    {"Breaks", &CKezo::dGroundBreaks, 0.9, 0.01, 1.0},
    {"JumpRange", &CKezo::dGroundJumpRange, 2.6, 0.1, 16.0},
    {"Inertion", &CKezo::dGroundInertion, 2.0, 0.25, 50.0},
    {"JumpInertion", &CKezo::dGroundJumpInertion, 2.0, 0.25, 50.0},
    {"ReJumpPower", &CKezo::dReJumpPower, 14.0, 0.0, 48.0},
    {"yGlideVect", &CKezo::dGlideVect, 1.2, 0.0, 8.0},
    {"VertPunchVect", &CKezo::dVertPunchVect, 2.0, 0.1, 16.0},
};

constexpr TuningValue kWater[] = {
    {"Speed", &CKezo::dWaterSpeed, 2.0, 0.1, 8.0},
    {"JumpSpeed", &CKezo::dWaterJumpSpeed, 4.0, 1.0, 12.0},
    {"Gravity", &CKezo::dWaterGravity, 2.0, 0.1, 16.0},
    {"JumpPower", &CKezo::dWaterJumpPower, 12.0, 1.0, 48.0},
    {"VertBreaks", &CKezo::dWaterVertBreaks, 0.6, 0.01, 1.0},
    {"Breaks", &CKezo::dWaterBreaks, 0.8, 0.01, 1.0},
    {"JumpRange", &CKezo::dWaterJumpRange, 1.5, 0.1, 16.0},
    {"Inertion", &CKezo::dWaterInertion, 4.0, 0.25, 50.0},
    {"JumpInertion", &CKezo::dWaterJumpInertion, 3.0, 0.25, 50.0},
};

constexpr TuningValue kSwamp[] = {
    {"SwampBreaks", &CKezo::dSwampBreaks, 3.0, 1.0, 20.0},
    {"SwampJumpPower", &CKezo::dSwampJumpPower, 14.0, 1.0, 48.0},
};

// The food bar holds about 100: at most all of it in 100 ticks.
constexpr TuningValue kFood[] = {{"FoodFactor", &CKezo::dFoodFactor, 0.012, 0.0, 1.0}};

template <std::size_t N>
void ReadSection(CKezo& hero, qelCIni& ini, const char* section, const TuningValue (&values)[N]) {
  for (const TuningValue& v : values)
    hero.*v.member = BoundedIniFloat(ini, kFile, section, v.key, v.fallback, v.low, v.high);
}

// Holds value to at most limit, which the values of other keys set, with one log line.
void HoldTo(double& value, double limit, const char* section, const char* key, const char* why) {
  if (value <= limit) return;
  qelLOG('W', "%s: [%s] %s = %g %s; %g is taken", kFile, section, key, value, why, limit);
  value = limit;
}

// What no single key's range can hold: the speeds that two or three keys make together.
void HoldSpeeds(const char* section, double jumpSpeed, double& jumpPower, double& jumpRange) {
  HoldTo(jumpPower, kMaxRisePerTick * jumpSpeed, section, "JumpPower", "rises too fast for its JumpSpeed");
  HoldTo(jumpRange, kMaxAirSpeed * jumpSpeed / 4.0, section, "JumpRange", "flies too fast for its JumpSpeed");
}

}  // namespace

void CKezo::ReadTuning(qelCIni& ini) {
  ReadSection(*this, ini, "Kezo.Ruch.Ground", kGround);
  ReadSection(*this, ini, "Kezo.Ruch.Water", kWater);
  ReadSection(*this, ini, "Kezo.Ruch.Swamp", kSwamp);
  ReadSection(*this, ini, "Kezo.Food", kFood);
  HoldSpeeds("Kezo.Ruch.Ground", dGroundJumpSpeed, dGroundJumpPower, dGroundJumpRange);
  HoldSpeeds("Kezo.Ruch.Water", dWaterJumpSpeed, dWaterJumpPower, dWaterJumpRange);
  HoldTo(dReJumpPower, kMaxRisePerTick * dGroundJumpSpeed, "Kezo.Ruch.Ground", "ReJumpPower",
         "rises too fast for its JumpSpeed");
  HoldTo(dSwampJumpPower, kMaxRisePerTick * dGroundJumpSpeed, "Kezo.Ruch.Swamp", "SwampJumpPower",
         "rises too fast for the ground's JumpSpeed");
  HoldTo(dWaterGravity, kMaxWaterTurn * dWaterInertion * dWaterSpeed, "Kezo.Ruch.Water", "Gravity",
         "turns too fast for its Inertion and Speed");
  fRandomOrder = static_cast<int>(BoundedIniInt(ini, kFile, "Kezo.Flags", "RandomOrder", 0, 0, 1));
  MyShadowSize = static_cast<int>(BoundedIniInt(ini, kFile, "Kezo.Shadow", "ShadowSize", 60, 0, 200));

  // The inertia keys are factors of the speeds.
  dGroundInertion *= dGroundSpeed;
  dGroundJumpInertion *= dGroundJumpSpeed;
  dWaterInertion *= dWaterSpeed;
  dWaterJumpInertion *= dWaterJumpSpeed;
  if (fInWater)
    UseWaterSet();
  else
    UseGroundSet();
  qelCHECK_TEXT(dSpeed > 0, "dSpeed>0", "UWAGA dSpeed jest mniejszy badz rowny 0", qelMsgAssertionFailed);
  qelCHECK_TEXT(dJumpSpeed >= 1, "dJumpSpeed>=1", "UWAGA dJumpSpeed mniejszy 1", qelMsgAssertionFailed);
  qelCHECK_TEXT(dGravity > 0, "dGravity>0", "UWAGA Grawitacja musi byc wieksza od 0", qelMsgAssertionFailed);
  qelCHECK_TEXT(dJumpPower > 0, "dJumpPower>0", "UWAGA Nigdzie nie podskoczysz dJumpPower<=0", qelMsgAssertionFailed);
  qelCHECK_TEXT(dBreaks >= 0 && dBreaks <= 1, "(dBreaks>=0 && dBreaks <=1)", "UWAGA Na Opory ruchu",
                qelMsgAssertionFailed);
  qelCHECK_TEXT(dJumpRange > 0, "dJumpRange>0", "UWAGA Zasieg skoku ujemny badz rowny zero", qelMsgAssertionFailed);
  qelCHECK_TEXT(dJumpInertion > 0, "dJumpInertion>0", "UWAGA INERCJA SKOKU <= 0 !!!", qelMsgAssertionFailed);
  qelCHECK_TEXT(dInertion > 0, "dInertion>0", "UWAGA INERCJA SKOKU <= 0 !!!", qelMsgAssertionFailed);
}

void CKezo::UseGroundSet() {
  dSpeed = dGroundSpeed;
  dJumpSpeed = dGroundJumpSpeed;
  dGravity = dGroundGravity;
  dJumpPower = dGroundJumpPower;
  dVertBreaks = dGroundVertBreaks;
  dBreaks = dGroundBreaks;
  dJumpRange = dGroundJumpRange;
  dInertion = dGroundInertion;
  dJumpInertion = dGroundJumpInertion;
}

void CKezo::UseWaterSet() {
  dSpeed = dWaterSpeed;
  dJumpSpeed = dWaterJumpSpeed;
  dGravity = dWaterGravity;
  dJumpPower = dWaterJumpPower;
  dVertBreaks = dWaterVertBreaks;
  dBreaks = dWaterBreaks;
  dJumpRange = dWaterJumpRange;
  dInertion = dWaterInertion;
  dJumpInertion = dWaterJumpInertion;
}

void CKezo::Reset(qelCIni* ini) {
  MyShadowSize = 50;
  nShadowPhase = 0;
  if (ini) ReadTuning(*ini);

  dSparkleDX = dSparkleDY = dSparkleVX = dSparkleVY = 0.0;
  dFood = dFoodMax;
  dHangOffset = 0.0;
  nPunchVariant = nCounter = nJumpPhase = nDeathTime = 0;
  dX = dRespawnX;
  dY = dRespawnY;
  vx = vy = dJumpVelocity = dCarryWeight = 0.0;
  o_lpStandOn = o_lpFlyingRope = o_lpDzwigam = o_lpCannon = o_lpRope = nullptr;
  nHearts = nHeartBank = 3;
  nImmortalTime = 100;
  nCoins = nCoinsUnits = nCoinsTens = 0;
  nIdlePhaseL = nIdlePhaseR = 0;
  fFacingLeft = 0;
  for (int& code : nKeyHistory) code = 0;
  nKeyHistoryCount = nHistoryAge = 0;
  const int keptHit = fHit, keptHeadBump = fHeadBump, keptRandomOrder = fRandomOrder;
  const int keptRopeLeaveDelay = nRopeLeaveDelay;
  static_cast<KezoFlags&>(*this) = KezoFlags{};
  fHit = keptHit;
  fHeadBump = keptHeadBump;
  fRandomOrder = keptRandomOrder;
  nRopeLeaveDelay = keptRopeLeaveDelay;
  fJumpLatch = 1;
  fActive = 1;
  if (g_lpCamera) g_lpCamera->JumpTo(dX, dY - 150.0);
}

int CKezo::CheckGameOver() {
  if (!fGameOver) return 0;
  fActive = 1;
  fDying = 0;
  qelCIni* ini = g_lpIniKezo;
  if (ini && ini->Open("Kezo.ini")) {
    Reset(ini);
    ini->Close();
    return 1;
  }
  qelCHECK_TEXT(false, "ini->Open(\"Kezo.ini\")", "UWAGA! Nie da sie otworzyc pliku INI", qelMsgAssertionFailed);
  return 1;
}

void CKezo::StartLevel() {
  fActive = 1;
  fHit = 0;
  fOnRope = 0;
  nCounter = 0;
  nRopeGrabDelay = 3;
  o_lpStandOn = o_lpFlyingRope = o_lpCandidate = o_lpDzwigam = o_lpPotwor = o_lpRope = nullptr;
}

void CKezo::PlaceAt(double px, double py) {
  x = dX = px;
  y = dY = py;
}
