// The program-wide objects and the level-flow state of the game. The application object
// creates and deletes the singletons; every pointer is null while its object does not exist.
// Requests between the parts of the game are flags raised in one tick and served at a fixed
// step of a later tick.
//
// Names of program-wide variables, here and in every other header of the game: g_, then a
// letter for the type, then the name: g_f a flag (int 0 or 1), g_n an int, g_d a double,
// g_lp a pointer, g_sz a character buffer, g_str a std::string, g_h a handle, g_hash a
// hash; constants are k and the name. Three names keep a form of their own: fLevelNext and
// fBossDefeated (below) and m_current_plane (base/display_requests.h).
#pragma once

class Level;
class Cmanager;
class Screen;
class CKezo;
class CMap;
class CMenuKezo;
class CKezoOnTheMap;
class CCamera;
class CShadow;
class CBanners;
class CDrawTexts;
class CPowerUpManager;
class CShelfManager;
class CBoardManager;
class CWheelManager;
class CChestManager;
class CBigChestManager;
class CLiftManager;
class CLiftSpecialManager;
class CMerryGoRoundManager;
class ReceiverManager;
class KeyManager;
class DoorManager;
class CTeleportManager;
class CRopeManager;
class CFlyingRopeManager;
class CBackgroundSoundManager;
class CCheckPointManager;
class CEndOfLevelManager;
class CSecretMarkerManager;
class CEntryMarkerManager;
class CBoxManager;
class CBeeHiveManager;
class CSnakeManager;
class CSnailManager;
class CRosiczkaManager;
class CSmallClamManager;
class CCannonManager;
class CStumpManager;
class CMonsterManager;
class CHedgeHogManager;
class CSpiderManager;
class CSpiderTwoManager;
class CSpiderSmallManager;
class CTurtleManager;
class CTrampollinoManager;
class CSpriteHolder;
class CCannonPlantManager;
class CEagleManager;
class CGhostManager;
class CMosquitoManager;
class CFlyTseTseManager;
class CWaspManager;
class CBeeSwarmManager;
class CGullManager;
class CPiranhaManager;
class CBossWarmManager;
class CBossRockPileManager;
class CBossKnightManager;
class CBossDragonManager;
class CBossGlassyKnightManager;
class CBossRhinoManager;
class NutManager;
class BarrelManager;
class ButterFlyManager;
class CCloudManager;
class CItemManager;
class CBatManager;
class CObeliskManager;
class CFireRopeManager;
class CFireArmManager;
class CNativeManager;
class CWatcherStopManager;
class CRotatorManager;
class CHoleManager;

// ---- the level, the collision maps and their screens ----
extern Level* g_lpLevel;
extern Cmanager* g_lpPlatformMap;  // shelves and platforms
extern Cmanager* g_lpActorMap;     // interacting objects
extern Screen* g_lpScreen1;        // 960 x 600 cells under the platform map
extern Screen* g_lpScreen2;        // under the actor map

// ---- sound sources of the application (-1 while not taken) ----
extern int g_nMusicSource;
extern int g_nFxSource;

// ---- singletons ----
extern CKezo* g_lpKezo;
extern CMap* g_lpMap;
extern CMenuKezo* g_lpMenu;
extern CKezoOnTheMap* g_lpWalker;
extern CCamera* g_lpCamera;
extern CShadow* g_lpShadow;
extern CBanners* g_lpBanners;
extern CDrawTexts* g_lpDrawTexts;
extern CPowerUpManager* g_lpPowerUpManager;  // per level

// ---- managers, in the order the application creates them ----
extern CShelfManager* g_lpShelfManager;
extern CBoardManager* g_lpBoardManager;
extern CWheelManager* g_lpWheelManager;
extern CChestManager* g_lpChestManager;
extern CBigChestManager* g_lpBigChestManager;
extern CLiftManager* g_lpLiftManager;
extern CLiftSpecialManager* g_lpLiftSpecialManager;
extern CMerryGoRoundManager* g_lpMerryGoRoundManager;
extern ReceiverManager* g_lpReceiverManager;
extern KeyManager* g_lpKeyManager;
extern DoorManager* g_lpDoorManager;
extern CTeleportManager* g_lpTeleportManager;
extern CRopeManager* g_lpRopeManager;
extern CFlyingRopeManager* g_lpFlyingRopeManager;
extern CBackgroundSoundManager* g_lpBackgroundSoundManager;
extern CCheckPointManager* g_lpCheckPointManager;
extern CEndOfLevelManager* g_lpEndOfLevelManager;
extern CSecretMarkerManager* g_lpSecretMarkerManager;
extern CEntryMarkerManager* g_lpEntryMarkerManager;
extern CBoxManager* g_lpBoxManager;
extern CBeeHiveManager* g_lpBeeHiveManager;
extern CSnakeManager* g_lpSnakeManager;
extern CSnailManager* g_lpSnailManager;
extern CRosiczkaManager* g_lpRosiczkaManager;
extern CSmallClamManager* g_lpSmallClamManager;
extern CCannonManager* g_lpCannonManager;
extern CStumpManager* g_lpStumpManager;
extern CMonsterManager* g_lpMonsterManager;
extern CHedgeHogManager* g_lpHedgeHogManager;
extern CSpiderManager* g_lpSpiderManager;
extern CSpiderTwoManager* g_lpSpiderTwoManager;
extern CSpiderSmallManager* g_lpSpiderSmallManager;
extern CTurtleManager* g_lpTurtleManager;
extern CTrampollinoManager* g_lpTrampollinoManager;
extern CSpriteHolder* g_lpSpriteHolder;
extern CCannonPlantManager* g_lpCannonPlantManager;
extern CEagleManager* g_lpEagleManager;
extern CGhostManager* g_lpGhostManager;
extern CMosquitoManager* g_lpMosquitoManager;
extern CFlyTseTseManager* g_lpFlyTseTseManager;
extern CWaspManager* g_lpWaspManager;
extern CBeeSwarmManager* g_lpBeeSwarmManager;
extern CGullManager* g_lpGullManager;
extern CPiranhaManager* g_lpPiranhaManager;
extern CBossWarmManager* g_lpBossWarmManager;
extern CBossRockPileManager* g_lpBossRockPileManager;
extern CBossKnightManager* g_lpBossKnightManager;
extern CBossDragonManager* g_lpBossDragonManager;
extern CBossGlassyKnightManager* g_lpBossGlassyKnightManager;
extern CBossRhinoManager* g_lpBossRhinoManager;
extern NutManager* g_lpNutManager;
extern BarrelManager* g_lpBarrelManager;
extern ButterFlyManager* g_lpButterFlyManager;
extern CCloudManager* g_lpCloudManager;
extern CItemManager* g_lpItemManager;
extern CBatManager* g_lpBatManager;
extern CObeliskManager* g_lpObeliskManager;
extern CFireRopeManager* g_lpFireRopeManager;
extern CFireArmManager* g_lpFireArmManager;
extern CNativeManager* g_lpNativeManager;
extern CWatcherStopManager* g_lpWatcherStopManager;
extern CRotatorManager* g_lpRotatorManager;
extern CHoleManager* g_lpHoleManager;

// ---- level flow [start value] ----
extern int g_fMenuMode;             // [1] the menu is the current mode
extern int g_fIntro;                // [1] a slide show runs
extern int g_fTransitionRunning;    // [0] a screen transition runs
extern int g_fParkAll;              // [0] a forced park of all objects is requested
extern int fLevelNext;              // [0] a level switch is pending
extern int g_fGoToMap;              // [0] a return to the map is pending
extern int g_fRestartLevel;         // [0] a restart from the saved object table is pending
extern int g_fLevelChangeRequest;   // [0] an exit was reached; see the two numbers below
extern int g_nExitStartFrame;       // [0]
extern int g_nExitSteps;            // [0]
extern int g_fGameOver;             // [0]
extern int g_fLevelActive;          // [1]
extern int g_fNativeExitHold;       // [0] the return to the map waits for the natives
extern int g_fReleaseMode4;         // [0] the next frame is released with mode 4
extern int g_nLevel;                // [0] current level number
extern int g_nEntrance;             // [0] current entrance number
extern int g_nTickCount;            // [0] logic ticks since the last reset
extern int g_nInputWord;            // [0] the input bits of the current game step
extern int g_nMouseX;               // [0] the menu's mouse position
extern int g_nMouseY;
extern int g_fDragonDefeated;       // [0] the last boss was defeated
extern int g_fDeathFade;            // [0] the hero died: the next load keeps the music
extern int fBossDefeated;           // [0] a boss of this level was defeated
extern int g_nSecretsTotal;         // [0] secrets of the map entry being played
extern int g_nScrollPieces;         // [0] scroll pieces handed over so far
extern int g_nFoodIndicatorX;       // [0] the food bar's place ("FoodIndicator.ini")
extern int g_nFoodIndicatorY;

// Gives the level-flow values and the view above their start values (a new run of the
// game in the same process starts from them).
void ResetLevelFlow();

// ---- the front end's requests and the progress of a game [start value] ----
extern int g_fNewGameRequest;   // [0] a new game starts in the chosen slot
extern int g_fLoadGameRequest;  // [0] the chosen slot is loaded
extern int g_fSkipLevelMusic;   // [0] the next music choice starts nothing
extern int g_nSecretsFound;     // [0] secrets found in the current level
extern int g_nValueRecords;     // [0] records with a value in the slot's taken-objects part

// ---- the view ----
// Level position of the view's top-left corner, shake included; read by the drawing and by
// every object that places sprites or sounds relative to the view.
extern double g_dViewX;
extern double g_dViewY;
// The camera's view offsets as its Scroll writes them each game step.
extern double g_dCameraX;
extern double g_dCameraY;
// The screen-shake offsets.
extern double g_dShakeX;
extern double g_dShakeY;

// ---- the collision maps under the view ----
// Empties both maps (when they exist): objects write themselves in anew every tick.
void ResetCollisionMaps();
// Puts a map (when it exists) under the view whose top-left corner is (viewX, viewY): that
// corner lands at (320, 200) of the 960 x 600 map, a view's size of margin on every side.
void PlaceCollisionMap(Cmanager* map, double viewX, double viewY);
// Both maps under the view (g_dViewX, g_dViewY).
void PlaceCollisionMaps();
// Both maps emptied and put under the view: where every tick starts from.
void ResetCollisionMapsAtView();
