// The application's singletons: created once, in this order, each with its set-up right
// after construction; deleted at shut-down. A second Init creates none of them again.
#include "base/camera.h"
#include "base/globals.h"
#include "base/shadow.h"
#include "base/sprite_holder.h"
#include "bosses/boss_dragon_manager.h"
#include "bosses/boss_glassy_knight_manager.h"
#include "bosses/boss_knight_manager.h"
#include "bosses/boss_rhino_manager.h"
#include "bosses/boss_rock_pile_manager.h"
#include "bosses/boss_warm_manager.h"
#include "creatures/bat_manager.h"
#include "creatures/bee_hive_manager.h"
#include "creatures/bee_swarm_manager.h"
#include "creatures/cannon_plant_manager.h"
#include "creatures/eagle_manager.h"
#include "creatures/fire_arm_manager.h"
#include "creatures/fire_rope_manager.h"
#include "creatures/fly_tse_tse_manager.h"
#include "creatures/ghost_manager.h"
#include "creatures/gull_manager.h"
#include "creatures/hedge_hog_manager.h"
#include "creatures/monster_manager.h"
#include "creatures/mosquito_manager.h"
#include "creatures/native_manager.h"
#include "creatures/piranha_manager.h"
#include "creatures/rosiczka_manager.h"
#include "creatures/small_clam_manager.h"
#include "creatures/snail_manager.h"
#include "creatures/snake_manager.h"
#include "creatures/spider_manager.h"
#include "creatures/spider_small_manager.h"
#include "creatures/spider_two_manager.h"
#include "creatures/stump_manager.h"
#include "creatures/turtle_manager.h"
#include "creatures/wasp_manager.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "mechanisms/board_manager.h"
#include "mechanisms/cannon_manager.h"
#include "mechanisms/flying_rope_manager.h"
#include "mechanisms/lift_manager.h"
#include "mechanisms/lift_special_manager.h"
#include "mechanisms/merry_go_round_manager.h"
#include "mechanisms/rope_manager.h"
#include "mechanisms/shelf_manager.h"
#include "mechanisms/wheel_manager.h"
#include "objects/background_sound_manager.h"
#include "objects/barrel_manager.h"
#include "objects/big_chest_manager.h"
#include "objects/box_manager.h"
#include "objects/butter_fly_manager.h"
#include "objects/check_point_manager.h"
#include "objects/chest_manager.h"
#include "objects/cloud_manager.h"
#include "objects/door_manager.h"
#include "objects/end_of_level_manager.h"
#include "objects/entry_marker_manager.h"
#include "objects/hole_manager.h"
#include "objects/item_manager.h"
#include "objects/key_manager.h"
#include "objects/nut_manager.h"
#include "objects/obelisk_manager.h"
#include "objects/receiver_manager.h"
#include "objects/rotator_manager.h"
#include "objects/secret_marker_manager.h"
#include "objects/teleport_manager.h"
#include "objects/trampollino_manager.h"
#include "objects/watcher_stop_manager.h"
#include "shell/draw_texts_runner.h"
#include "shell/kezo_app.h"
#include "shell/required_data.h"
#include "texts/banners.h"
#include "texts/draw_texts.h"
#include "vidrane/cmanager.h"

namespace {

// Creates the object when its global is still empty; true when it did.
template <class T, class... Args>
bool Create(T*& global, Args... args) {
  // The global itself marks "already created". On a later call the constructor is not run again,
  // and the false result also skips the set-up that callers chain behind it with `if`.
  if (global) return false;
  // The global is assigned only once the constructor has returned. Until then it is still null to
  // code the constructor reaches, and it stays null if the constructor throws. The set-up calls
  // run afterwards, so they already find it filled.
  global = new T(args...);
  return true;
}

// `delete` needs the complete class here to run its destructor, so the header of every type passed
// in must be included above; a forward declaration is not enough.
template <class T>
void Destroy(T*& global) {
  // Deleting null does nothing, so a singleton that was never created needs no test by the caller.
  // While the destructor runs, the global still holds the old address.
  delete global;
  // Null lets a later Create build the object anew, and it is what the null tests in the tick and
  // level code look for.
  global = nullptr;
}

}  // namespace

// The level, both collision maps and the food bar sprite are read here, not made, so they must be
// set beforehand. The start position counts only when the hero is created: a second call with
// other values does not pass them on to the existing hero.
void CKezoApp::CreateSingletons(double startX, double startY) {
  {
    // Named and scoped on purpose: it lives until the closing brace, so the hero and the menu are
    // both constructed and set up within its lifetime, and the shadow comes after it has ended. An
    // unnamed temporary would be gone before the next line.
    const RequiredSprites required;
    if (Create(g_lpKezo)) g_lpKezo->Init(g_lpPlatformMap, startX, startY, m_lpSprFoodBar);
    if (Create(g_lpMenu)) g_lpMenu->Init(g_lpPlatformMap, g_lpActorMap);
  }
  // DrawShadow tests this global and draws nothing while it is null, though it still stores the
  // object's shadow phase.
  if (Create(g_lpShadow)) g_lpShadow->Load();
  // From here on the managers are given the value g_lpLevel has at this moment. Because an
  // existing manager is skipped, a later call does not hand it a changed g_lpLevel.
  if (Create(g_lpShelfManager, g_lpLevel)) g_lpShelfManager->CreateOwners();
  if (Create(g_lpBoardManager, g_lpLevel)) g_lpBoardManager->Init();
  // The set-up call differs from class to class (Init, ClearManagerSlot, CreateOwners and others),
  // so a new manager needs the call that its own class provides.
  if (Create(g_lpWheelManager, g_lpLevel)) g_lpWheelManager->ClearManagerSlot();
  if (Create(g_lpChestManager, g_lpLevel)) g_lpChestManager->Init();
  if (Create(g_lpBigChestManager, g_lpLevel)) g_lpBigChestManager->ClearManagerSlot();
  if (Create(g_lpLiftManager, g_lpLevel)) g_lpLiftManager->Init();
  if (Create(g_lpLiftSpecialManager, g_lpLevel)) g_lpLiftSpecialManager->ClearManagerSlot();
  if (Create(g_lpMerryGoRoundManager, g_lpLevel)) g_lpMerryGoRoundManager->ClearManagerSlot();
  if (Create(g_lpReceiverManager, g_lpLevel)) g_lpReceiverManager->Init();
  if (Create(g_lpKeyManager, g_lpLevel)) g_lpKeyManager->Init();
  if (Create(g_lpDoorManager, g_lpLevel)) g_lpDoorManager->Init();
  if (Create(g_lpTeleportManager, g_lpLevel)) g_lpTeleportManager->Init();
  if (Create(g_lpRopeManager, g_lpLevel)) g_lpRopeManager->ClearManagerSlot();
  if (Create(g_lpFlyingRopeManager, g_lpLevel)) g_lpFlyingRopeManager->ClearManagerSlot();
  if (Create(g_lpBackgroundSoundManager, g_lpLevel)) g_lpBackgroundSoundManager->Init();
  if (Create(g_lpCheckPointManager, g_lpLevel)) g_lpCheckPointManager->Init();
  // ReloadLevel calls EnableExits on this manager after each load, once the level's objects exist.
  if (Create(g_lpEndOfLevelManager, g_lpLevel)) g_lpEndOfLevelManager->Init();
  // Its count is reset by ReloadLevel after each load, not here.
  if (Create(g_lpSecretMarkerManager, g_lpLevel)) g_lpSecretMarkerManager->Init();
  if (Create(g_lpEntryMarkerManager, g_lpLevel)) g_lpEntryMarkerManager->Init();
  if (Create(g_lpBoxManager, g_lpLevel)) g_lpBoxManager->Init();
  if (Create(g_lpBeeHiveManager, g_lpLevel)) g_lpBeeHiveManager->ClearManagerSlot();
  if (Create(g_lpSnakeManager, g_lpLevel)) g_lpSnakeManager->Init();
  if (Create(g_lpSnailManager, g_lpLevel)) g_lpSnailManager->Init();
  if (Create(g_lpRosiczkaManager, g_lpLevel)) g_lpRosiczkaManager->ClearManagerSlot();
  if (Create(g_lpSmallClamManager, g_lpLevel)) g_lpSmallClamManager->Init();
  if (Create(g_lpCannonManager, g_lpLevel)) g_lpCannonManager->ClearManagerSlot();
  if (Create(g_lpStumpManager, g_lpLevel)) g_lpStumpManager->Init();
  if (Create(g_lpMonsterManager, g_lpLevel)) g_lpMonsterManager->ClearManagerSlot();
  if (Create(g_lpHedgeHogManager, g_lpLevel)) g_lpHedgeHogManager->Init();
  if (Create(g_lpSpiderManager, g_lpLevel)) g_lpSpiderManager->Init();
  if (Create(g_lpSpiderTwoManager, g_lpLevel)) g_lpSpiderTwoManager->Init();
  if (Create(g_lpSpiderSmallManager, g_lpLevel)) g_lpSpiderSmallManager->Init();
  if (Create(g_lpTurtleManager, g_lpLevel)) g_lpTurtleManager->Init();
  if (Create(g_lpTrampollinoManager, g_lpLevel)) g_lpTrampollinoManager->Init();
  if (Create(g_lpSpriteHolder, g_lpLevel)) g_lpSpriteHolder->Init();
  if (Create(g_lpCannonPlantManager, g_lpLevel)) g_lpCannonPlantManager->ClearManagerSlot();
  if (Create(g_lpEagleManager, g_lpLevel)) g_lpEagleManager->Init();
  if (Create(g_lpGhostManager, g_lpLevel)) g_lpGhostManager->Init();
  if (Create(g_lpMosquitoManager, g_lpLevel)) g_lpMosquitoManager->Init();
  if (Create(g_lpFlyTseTseManager, g_lpLevel)) g_lpFlyTseTseManager->Init();
  if (Create(g_lpWaspManager, g_lpLevel)) g_lpWaspManager->Init();
  if (Create(g_lpBeeSwarmManager, g_lpLevel)) g_lpBeeSwarmManager->ClearManagerSlot();
  if (Create(g_lpGullManager, g_lpLevel)) g_lpGullManager->Init();
  if (Create(g_lpPiranhaManager, g_lpLevel)) g_lpPiranhaManager->Init();
  if (Create(g_lpBossWarmManager, g_lpLevel)) g_lpBossWarmManager->ClearManagerSlot();
  if (Create(g_lpBossRockPileManager, g_lpLevel)) g_lpBossRockPileManager->Init();
  if (Create(g_lpBossKnightManager, g_lpLevel)) g_lpBossKnightManager->ClearManagerSlot();
  if (Create(g_lpBossDragonManager, g_lpLevel)) g_lpBossDragonManager->ClearManagerSlot();
  if (Create(g_lpBossGlassyKnightManager, g_lpLevel)) g_lpBossGlassyKnightManager->ClearManagerSlot();
  if (Create(g_lpBossRhinoManager, g_lpLevel)) g_lpBossRhinoManager->ClearManagerSlot();
  if (Create(g_lpNutManager, g_lpLevel)) g_lpNutManager->Init();
  if (Create(g_lpBarrelManager, g_lpLevel)) g_lpBarrelManager->Init();
  // No set-up call follows the constructor, so the result of Create is not needed.
  Create(g_lpButterFlyManager, g_lpLevel);
  // The guard matters here: without it a second call would run EnterRunList again on the same
  // object.
  if (Create(g_lpCloudManager, g_lpLevel)) g_lpCloudManager->EnterRunList(g_lpPlatformMap, g_lpActorMap);
  if (Create(g_lpItemManager, g_lpLevel)) g_lpItemManager->Init();
  if (Create(g_lpBatManager, g_lpLevel)) g_lpBatManager->Init();
  Create(g_lpObeliskManager, g_lpLevel);
  if (Create(g_lpFireRopeManager, g_lpLevel)) g_lpFireRopeManager->Init();
  if (Create(g_lpFireArmManager, g_lpLevel)) g_lpFireArmManager->ClearManagerSlot();
  // HandleLevelExit asks this manager about the old man before it lets the hero leave for the map.
  if (Create(g_lpNativeManager, g_lpLevel)) g_lpNativeManager->Init();
  Create(g_lpWatcherStopManager, g_lpLevel);
  Create(g_lpRotatorManager, g_lpLevel);
  Create(g_lpHoleManager, g_lpLevel);
  if (Create(g_lpBanners)) g_lpBanners->Load();
  {
    const RequiredSprites required;  // the font
    // The hook is made only when the object is new, so a repeated call does not hook the same
    // texts twice.
    if (Create(g_lpDrawTexts)) HookDrawTextsToRunList(*g_lpDrawTexts);
  }
  // Outside the guard, so the texts are reset on every call, even when nothing was created. The
  // pointer needs no test, since Create has either found it set or just filled it.
  g_lpDrawTexts->Reset();
}

// The managers go first, in the order of their creation and not in reverse, while the hero, the
// camera and both collision maps still exist. g_lpLevel is not deleted here.
void CKezoApp::DeleteSingletons() {
  Destroy(g_lpShelfManager);
  Destroy(g_lpBoardManager);
  Destroy(g_lpWheelManager);
  Destroy(g_lpChestManager);
  Destroy(g_lpBigChestManager);
  Destroy(g_lpLiftManager);
  Destroy(g_lpLiftSpecialManager);
  Destroy(g_lpMerryGoRoundManager);
  Destroy(g_lpReceiverManager);
  Destroy(g_lpKeyManager);
  Destroy(g_lpDoorManager);
  Destroy(g_lpTeleportManager);
  Destroy(g_lpRopeManager);
  Destroy(g_lpFlyingRopeManager);
  Destroy(g_lpBackgroundSoundManager);
  Destroy(g_lpCheckPointManager);
  Destroy(g_lpEndOfLevelManager);
  Destroy(g_lpSecretMarkerManager);
  Destroy(g_lpEntryMarkerManager);
  Destroy(g_lpBoxManager);
  Destroy(g_lpBeeHiveManager);
  Destroy(g_lpSnakeManager);
  Destroy(g_lpSnailManager);
  Destroy(g_lpRosiczkaManager);
  Destroy(g_lpSmallClamManager);
  Destroy(g_lpCannonManager);
  Destroy(g_lpStumpManager);
  Destroy(g_lpMonsterManager);
  Destroy(g_lpHedgeHogManager);
  Destroy(g_lpSpiderManager);
  Destroy(g_lpSpiderTwoManager);
  Destroy(g_lpSpiderSmallManager);
  Destroy(g_lpTurtleManager);
  Destroy(g_lpTrampollinoManager);
  Destroy(g_lpSpriteHolder);
  Destroy(g_lpCannonPlantManager);
  Destroy(g_lpEagleManager);
  Destroy(g_lpGhostManager);
  Destroy(g_lpMosquitoManager);
  Destroy(g_lpFlyTseTseManager);
  Destroy(g_lpWaspManager);
  Destroy(g_lpBeeSwarmManager);
  Destroy(g_lpGullManager);
  Destroy(g_lpPiranhaManager);
  Destroy(g_lpBossWarmManager);
  Destroy(g_lpBossRockPileManager);
  Destroy(g_lpBossKnightManager);
  Destroy(g_lpBossDragonManager);
  Destroy(g_lpBossGlassyKnightManager);
  Destroy(g_lpBossRhinoManager);
  Destroy(g_lpNutManager);
  Destroy(g_lpBarrelManager);
  Destroy(g_lpButterFlyManager);
  Destroy(g_lpCloudManager);
  Destroy(g_lpItemManager);
  Destroy(g_lpBatManager);
  Destroy(g_lpObeliskManager);
  Destroy(g_lpFireRopeManager);
  Destroy(g_lpFireArmManager);
  Destroy(g_lpNativeManager);
  Destroy(g_lpWatcherStopManager);
  Destroy(g_lpRotatorManager);
  Destroy(g_lpHoleManager);
  // The map, the walker and the camera are deleted here although CreateSingletons does not create
  // them.
  Destroy(g_lpMap);
  Destroy(g_lpWalker);
  Destroy(g_lpKezo);
  Destroy(g_lpCamera);
  Destroy(g_lpMenu);
  Destroy(g_lpShadow);
  // Calling a member needs a live object, hence the test that Destroy does without; it must also
  // come before the deletion.
  if (g_lpBanners) g_lpBanners->RemoveAll();
  Destroy(g_lpBanners);
  Destroy(g_lpDrawTexts);
  // Counterpart of HookDrawTextsToRunList, done while both collision maps still exist.
  DropDrawTextsRunner();
  // The two maps go last because the hero, the menu and the cloud manager were handed one or both
  // of them at set-up.
  Destroy(g_lpPlatformMap);
  Destroy(g_lpActorMap);
}
