// The program-wide objects and the level-flow state of the game, with their start values.
#include "base/globals.h"

#include "vidrane/cmanager.h"

// ---- the level, the collision maps and their screens ----
Level* g_lpLevel = nullptr;
// ResetCollisionMaps and PlaceCollisionMap below test for null, so they can be called before the
// maps are created.
Cmanager* g_lpPlatformMap = nullptr;
Cmanager* g_lpActorMap = nullptr;
Screen* g_lpScreen1 = nullptr;
Screen* g_lpScreen2 = nullptr;

// ---- sound sources of the application (-1 while not taken) ----
int g_nMusicSource = -1;
int g_nFxSource = -1;

// ---- singletons ----
CKezo* g_lpKezo = nullptr;
// These pointers are initialized with a constant, so they are already null when the first dynamic
// initializer of the program runs, whichever source it belongs to.
CMap* g_lpMap = nullptr;
CMenuKezo* g_lpMenu = nullptr;
CKezoOnTheMap* g_lpWalker = nullptr;
CCamera* g_lpCamera = nullptr;
CShadow* g_lpShadow = nullptr;
CBanners* g_lpBanners = nullptr;
CDrawTexts* g_lpDrawTexts = nullptr;
CPowerUpManager* g_lpPowerUpManager = nullptr;

// ---- managers, in the order the application creates them ----
CShelfManager* g_lpShelfManager = nullptr;
// The manager classes are only declared here, not defined, which is enough for a pointer. Code
// that deletes or calls through one must include the class's own header; deleting an incomplete
// type would not run its destructor properly.
CBoardManager* g_lpBoardManager = nullptr;
CWheelManager* g_lpWheelManager = nullptr;
CChestManager* g_lpChestManager = nullptr;
CBigChestManager* g_lpBigChestManager = nullptr;
CLiftManager* g_lpLiftManager = nullptr;
CLiftSpecialManager* g_lpLiftSpecialManager = nullptr;
CMerryGoRoundManager* g_lpMerryGoRoundManager = nullptr;
ReceiverManager* g_lpReceiverManager = nullptr;
KeyManager* g_lpKeyManager = nullptr;
DoorManager* g_lpDoorManager = nullptr;
CTeleportManager* g_lpTeleportManager = nullptr;
CRopeManager* g_lpRopeManager = nullptr;
CFlyingRopeManager* g_lpFlyingRopeManager = nullptr;
CBackgroundSoundManager* g_lpBackgroundSoundManager = nullptr;
CCheckPointManager* g_lpCheckPointManager = nullptr;
CEndOfLevelManager* g_lpEndOfLevelManager = nullptr;
CSecretMarkerManager* g_lpSecretMarkerManager = nullptr;
CEntryMarkerManager* g_lpEntryMarkerManager = nullptr;
CBoxManager* g_lpBoxManager = nullptr;
CBeeHiveManager* g_lpBeeHiveManager = nullptr;
CSnakeManager* g_lpSnakeManager = nullptr;
CSnailManager* g_lpSnailManager = nullptr;
CRosiczkaManager* g_lpRosiczkaManager = nullptr;
CSmallClamManager* g_lpSmallClamManager = nullptr;
CCannonManager* g_lpCannonManager = nullptr;
CStumpManager* g_lpStumpManager = nullptr;
CMonsterManager* g_lpMonsterManager = nullptr;
CHedgeHogManager* g_lpHedgeHogManager = nullptr;
CSpiderManager* g_lpSpiderManager = nullptr;
CSpiderTwoManager* g_lpSpiderTwoManager = nullptr;
CSpiderSmallManager* g_lpSpiderSmallManager = nullptr;
CTurtleManager* g_lpTurtleManager = nullptr;
CTrampollinoManager* g_lpTrampollinoManager = nullptr;
CSpriteHolder* g_lpSpriteHolder = nullptr;
CCannonPlantManager* g_lpCannonPlantManager = nullptr;
CEagleManager* g_lpEagleManager = nullptr;
CGhostManager* g_lpGhostManager = nullptr;
CMosquitoManager* g_lpMosquitoManager = nullptr;
CFlyTseTseManager* g_lpFlyTseTseManager = nullptr;
CWaspManager* g_lpWaspManager = nullptr;
CBeeSwarmManager* g_lpBeeSwarmManager = nullptr;
CGullManager* g_lpGullManager = nullptr;
CPiranhaManager* g_lpPiranhaManager = nullptr;
CBossWarmManager* g_lpBossWarmManager = nullptr;
CBossRockPileManager* g_lpBossRockPileManager = nullptr;
CBossKnightManager* g_lpBossKnightManager = nullptr;
CBossDragonManager* g_lpBossDragonManager = nullptr;
CBossGlassyKnightManager* g_lpBossGlassyKnightManager = nullptr;
CBossRhinoManager* g_lpBossRhinoManager = nullptr;
NutManager* g_lpNutManager = nullptr;
BarrelManager* g_lpBarrelManager = nullptr;
ButterFlyManager* g_lpButterFlyManager = nullptr;
CCloudManager* g_lpCloudManager = nullptr;
CItemManager* g_lpItemManager = nullptr;
CBatManager* g_lpBatManager = nullptr;
CObeliskManager* g_lpObeliskManager = nullptr;
CFireRopeManager* g_lpFireRopeManager = nullptr;
CFireArmManager* g_lpFireArmManager = nullptr;
CNativeManager* g_lpNativeManager = nullptr;
CWatcherStopManager* g_lpWatcherStopManager = nullptr;
CRotatorManager* g_lpRotatorManager = nullptr;
CHoleManager* g_lpHoleManager = nullptr;

// ---- level flow and the view; their start values are set in one place ----
int g_fMenuMode;
// Without initializers these variables are zero from static initialization. The ones that start at
// 1 (menu mode, intro and level active) get that value only when ResetLevelFlow runs.
int g_fIntro;
int g_fTransitionRunning;
int g_fParkAll;
int fLevelNext;
int g_fGoToMap;
int g_fRestartLevel;
int g_fLevelChangeRequest;
int g_nExitStartFrame;
int g_nExitSteps;
int g_fGameOver;
int g_fLevelActive;
int g_fNativeExitHold;
int g_fReleaseMode4;
int g_nLevel;
int g_nEntrance;
int g_nTickCount;
int g_nInputWord;
int g_nMouseX;
int g_nMouseY;
int g_fDragonDefeated;
int g_fDeathFade;
int fBossDefeated;
int g_nSecretsTotal;
int g_nScrollPieces;
int g_nFoodIndicatorX;
int g_nFoodIndicatorY;
int g_fNewGameRequest;
int g_fLoadGameRequest;
int g_fSkipLevelMusic;
int g_nSecretsFound;
int g_nValueRecords;

double g_dViewX;
double g_dViewY;
// Camera offsets have the opposite sign to the view position: a view whose left edge is at level x
// 640 has a camera offset of -640. CCamera::Scroll writes nothing while the hero is not free, so
// the previous values then stay in force.
double g_dCameraX;
double g_dCameraY;
double g_dShakeX;
double g_dShakeY;

// Assigns every level-flow and view variable defined above, so nothing carries over from an
// earlier run. A new variable in that group needs a line here too. The object pointers, the sound
// sources and the flags of base/display_requests.h keep their values.
void ResetLevelFlow() {
  g_fMenuMode = 1;
  g_fIntro = 1;
  g_fTransitionRunning = g_fParkAll = 0;
  fLevelNext = g_fGoToMap = g_fRestartLevel = 0;
  g_fLevelChangeRequest = g_nExitStartFrame = g_nExitSteps = 0;
  g_fGameOver = 0;
  g_fLevelActive = 1;
  g_fNativeExitHold = g_fReleaseMode4 = 0;
  g_nLevel = g_nEntrance = 0;
  g_nTickCount = g_nInputWord = 0;
  g_nMouseX = g_nMouseY = 0;
  g_fDragonDefeated = g_fDeathFade = fBossDefeated = 0;
  g_nSecretsTotal = g_nScrollPieces = 0;
  g_nFoodIndicatorX = g_nFoodIndicatorY = 0;
  g_fNewGameRequest = g_fLoadGameRequest = g_fSkipLevelMusic = 0;
  g_nSecretsFound = g_nValueRecords = 0;
  g_dViewX = g_dViewY = g_dCameraX = g_dCameraY = g_dShakeX = g_dShakeY = 0.0;
}

namespace {
// The program's own start: the values hold before any code of the game runs.
const int g_nLevelFlowReset = (ResetLevelFlow(), 0);
}  // namespace

// Each map is tested on its own, so one may exist without the other.
void ResetCollisionMaps() {
  if (g_lpPlatformMap) g_lpPlatformMap->reset();
  if (g_lpActorMap) g_lpActorMap->reset();
}

// The subtraction comes before the cast, and the cast cuts toward zero. A view at (1000.7, 150)
// gives 680.7 and -50, so the origin becomes (-680, 50); the start view (0, 0) gives (320, 200).
void PlaceCollisionMap(Cmanager* map, double viewX, double viewY) {
  if (map) map->origin(-static_cast<int>(viewX - 320), -static_cast<int>(viewY - 200));
}

// Uses the view as it stands at the call, so g_dViewX and g_dViewY must be up to date first. Both
// maps get the same origin, which keeps a level position on the same cell in each.
void PlaceCollisionMaps() {
  PlaceCollisionMap(g_lpPlatformMap, g_dViewX, g_dViewY);
  PlaceCollisionMap(g_lpActorMap, g_dViewX, g_dViewY);
}

// Placing comes after emptying, so the origin that stands at the end is the one computed from the
// current view. Objects should write themselves in only after this call, since it discards earlier
// entries.
void ResetCollisionMapsAtView() {
  ResetCollisionMaps();
  PlaceCollisionMaps();
}
