// The program-wide objects and the level-flow state of the game, with their start values.
#include "shell/globals.h"

// ---- the level, the collision maps and their screens ----
Level* g_lpLevel = nullptr;
// Created by CKezoApp::Init on g_lpScreen1, and g_lpActorMap on g_lpScreen2; a map stays null when
// its screen could not be made.
Cmanager* g_lpPlatformMap = nullptr;
Cmanager* g_lpActorMap = nullptr;
// The CKezoApp constructor makes both collision screens and its destructor frees them; their
// memory is a separate block kept in kezo_app.cpp.
Screen* g_lpScreen1 = nullptr;
Screen* g_lpScreen2 = nullptr;

// ---- sound sources of the application (-1 while not taken) ----
int g_nMusicSource = -1;
// The heart jingles play here, so they leave the music source alone; releasing the source puts -1
// back.
int g_nFxSource = -1;

// ---- singletons ----
CKezo* g_lpKezo = nullptr;
// A later Init resets an existing map instead of making a new one.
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
// DrawHud tests this and g_lpNativeManager before drawing their scrolls, so either may be null.
CObeliskManager* g_lpObeliskManager = nullptr;
CFireRopeManager* g_lpFireRopeManager = nullptr;
CFireArmManager* g_lpFireArmManager = nullptr;
CNativeManager* g_lpNativeManager = nullptr;
CWatcherStopManager* g_lpWatcherStopManager = nullptr;
CRotatorManager* g_lpRotatorManager = nullptr;
CHoleManager* g_lpHoleManager = nullptr;

// ---- level flow [start value] ----
int g_fMenuMode = 1;
int g_fIntro = 1;
// While set, DrawHud covers the screen with black squares and plays the losing heart;
// DrawLosingHeart clears it when the heart is empty.
int g_fTransitionRunning = 0;
int g_fParkAll = 0;
// While a level switch is pending, the end of a transition does not draw the hero.
int fLevelNext = 0;
int g_fGoToMap = 0;
int g_fRestartLevel = 0;
int g_fLevelChangeRequest = 0;
int g_nExitStartFrame = 0;
int g_nExitSteps = 0;
int g_fGameOver = 0;
int g_fLevelActive = 1;
int g_fNativeExitHold = 0;
// Set by a key in HandleKeys and used up by the first ordinary frame in ReleaseFrame; it waits
// while a transition runs.
int g_fReleaseMode4 = 0;
int g_nLevel = 0;
int g_nEntrance = 0;
// Demo recording stores each input word at this index, so Init starts it from 0.
int g_nTickCount = 0;
// Holds one bit per action or key strike. HandleKeys only adds bits, so the word has to be zeroed
// between steps or old actions would stay in it.
int g_nInputWord = 0;
int g_nMouseX = 0;
int g_nMouseY = 0;
int g_fNewGameRequest = 0;
int g_fLoadGameRequest = 0;
int g_fSkipLevelMusic = 0;
int g_fBossDefeated = 0;
int g_fOutroRequest = 0;
// DrawHud uses the count directly as a frame of the digits sprite; a count with no such frame
// draws nothing.
int g_nSecretsFound = 0;
int g_nSecretsTotal = 0;
int g_nValueRecords = 0;

// ---- the view ----
double g_dViewX = 0.0;
// The view is kept with fractions but cut to whole pixels for the heads-up display: 120.9 becomes
// 120.
double g_dViewY = 0.0;
double g_dCameraX = 0.0;
double g_dCameraY = 0.0;
double g_dShakeX = 0.0;
double g_dShakeY = 0.0;
