// The hero's tuning from "Kezo.ini" with its checks, and the resets of its life cycle: a new
// game or game over (Reset), the game-over test of the game step, and the start of a level.
#include "base/camera.h"
#include "base/globals.h"
#include "base/level_readers.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"

namespace {

enum Check { kNone, kPositive, kNotNegative };

struct TuningValue {
  const char* key;
  double CKezo::*member;
  Check check;
  const char* text;
  const char* message;
};

constexpr const char* kSpeedMsg = "KEZO - predkosc poruszania sie blednie zadana w pliku INI";
constexpr const char* kJumpSpeedMsg = "KEZO - predkosc skoku blednie zadana w pliku INI";
constexpr const char* kGravityMsg = "KEZO - gravitacja blednie zadana w pliku INI";
constexpr const char* kJumpPowerMsg = "KEZO - sila skoku blednie zadana w pliku INI";
constexpr const char* kBreaksMsg = "KEZO - hamowanie ruchu poziomego blednie zadana w pliku INI";
constexpr const char* kRangeMsg = "KEZO - sila pozioma skoku - zasieg blednie zadana w pliku INI";
constexpr const char* kInertionMsg = "KEZO - bezwladnosc ruchu blednie zadana w pliku INI";
constexpr const char* kJumpInertionMsg = "KEZO - bezwladnosc skoku blednie zadana w pliku INI";
constexpr const char* kSwampMsg = "KEZO - hamulce w bagnie sa rowne zero";

constexpr TuningValue kGround[] = {
    {"Speed", &CKezo::dGroundSpeed, kPositive, "dGroundSpeed>0", kSpeedMsg},
    {"JumpSpeed", &CKezo::dGroundJumpSpeed, kPositive, "dGroundJumpSpeed>0", kJumpSpeedMsg},
    {"Gravity", &CKezo::dGroundGravity, kPositive, "dGroundGravity>0", kGravityMsg},
    {"JumpPower", &CKezo::dGroundJumpPower, kPositive, "dGroundJumpPower>0", kJumpPowerMsg},
    {"VertBreaks", &CKezo::dGroundVertBreaks, kPositive, "dGroundVertBreaks>0", kBreaksMsg},
    {"Breaks", &CKezo::dGroundBreaks, kPositive, "dGroundBreaks>0", kBreaksMsg},
    {"JumpRange", &CKezo::dGroundJumpRange, kPositive, "dGroundJumpRange>0", kRangeMsg},
    {"Inertion", &CKezo::dGroundInertion, kPositive, "dGroundInertion>0", kInertionMsg},
    {"JumpInertion", &CKezo::dGroundJumpInertion, kPositive, "dGroundJumpInertion>0", kJumpInertionMsg},
    {"ReJumpPower", &CKezo::dReJumpPower, kPositive, "dReJumpPower >0",
     "KEZO - sila skoku podczas skoku blednie zadana w pliku INI"},
    {"yGlideVect", &CKezo::dGlideVect, kNone, nullptr, nullptr},
    {"VertPunchVect", &CKezo::dVertPunchVect, kPositive, "dVertPunchVect > 0",
     "KEZO - wektor przesuniecia poziomego podczas udezenia w kucnieciu jest niewlasciwie zadany w pliku INI"},
};

constexpr TuningValue kWater[] = {
    {"Speed", &CKezo::dWaterSpeed, kPositive, "dWaterSpeed>0", kSpeedMsg},
    {"JumpSpeed", &CKezo::dWaterJumpSpeed, kPositive, "dWaterJumpSpeed>0", kJumpSpeedMsg},
    {"Gravity", &CKezo::dWaterGravity, kPositive, "dWaterGravity>0", kGravityMsg},
    {"JumpPower", &CKezo::dWaterJumpPower, kPositive, "dWaterJumpPower>0", kJumpPowerMsg},
    {"VertBreaks", &CKezo::dWaterVertBreaks, kPositive, "dWaterVertBreaks>0", kBreaksMsg},
    {"Breaks", &CKezo::dWaterBreaks, kPositive, "dWaterBreaks>0", kBreaksMsg},
    {"JumpRange", &CKezo::dWaterJumpRange, kPositive, "dWaterJumpRange>0", kRangeMsg},
    {"Inertion", &CKezo::dWaterInertion, kPositive, "dWaterInertion>0", kInertionMsg},
    {"JumpInertion", &CKezo::dWaterJumpInertion, kPositive, "dWaterJumpInertion>0", kJumpInertionMsg},
};

constexpr TuningValue kSwamp[] = {
    {"SwampBreaks", &CKezo::dSwampBreaks, kPositive, "dSwampBreaks>0", kSwampMsg},
    {"SwampJumpPower", &CKezo::dSwampJumpPower, kPositive, "dSwampJumpPower>0", kSwampMsg},
};

constexpr TuningValue kFood[] = {{"FoodFactor", &CKezo::dFoodFactor, kNone, nullptr, nullptr}};

// Reads a section's values, then runs its checks in the order of the rows; a failed check
// is reported and the value kept as read.
template <std::size_t N>
void ReadSection(CKezo& hero, qelCIni& ini, const char* section, const TuningValue (&values)[N]) {
  for (const TuningValue& v : values) hero.*v.member = ini.GetFloat(section, v.key, 0.0f);
  for (const TuningValue& v : values)
    if (v.check == kPositive) qelCHECK_TEXT(hero.*v.member > 0, v.text, v.message, qelMsgAssertionFailed);
}

}  // namespace

void CKezo::ReadTuning(qelCIni& ini) {
  ReadSection(*this, ini, "Kezo.Ruch.Ground", kGround);
  ReadSection(*this, ini, "Kezo.Ruch.Water", kWater);
  ReadSection(*this, ini, "Kezo.Ruch.Swamp", kSwamp);
  ReadSection(*this, ini, "Kezo.Food", kFood);
  fRandomOrder = static_cast<int>(ini.GetInt("Kezo.Flags", "RandomOrder", 0));
  qelCHECK_TEXT(fRandomOrder >= 0, "fRandomOrder >= 0", "Flaga fRandomOrder z pliku Kezo.ini jest mniejsza od zera",
                qelMsgAssertionFailed);
  MyShadowSize = static_cast<int>(ini.GetInt("Kezo.Shadow", "ShadowSize", 0));
  qelCHECK_TEXT(MyShadowSize >= 0, "MyShadowSize>=0", "Kezo - cien ma mniej niz 0 procent", qelMsgAssertionFailed);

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
