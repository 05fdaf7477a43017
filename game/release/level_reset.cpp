// The application's alternative reset for a level, built into the unoptimised release
// program only: nothing in the program calls it.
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
#include "objects/big_chest_manager.h"
#include "objects/box_manager.h"
#include "objects/check_point_manager.h"
#include "objects/chest_manager.h"
#include "objects/door_manager.h"
#include "objects/end_of_level_manager.h"
#include "objects/entry_marker_manager.h"
#include "objects/item_manager.h"
#include "objects/key_manager.h"
#include "objects/obelisk_manager.h"
#include "objects/power_up_manager.h"
#include "objects/receiver_manager.h"
#include "objects/secret_marker_manager.h"
#include "objects/teleport_manager.h"
#include "objects/trampollino_manager.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/level_load.h"
#include "texts/draw_texts.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

namespace {

// Each manager's per-level reset, in the order given; a manager not created is skipped.
template <class... Managers>
void ResetInOrder(Managers*... managers) {
  (..., (managers ? static_cast<CObjectManager*>(managers)->ResetForLevel() : void()));
}

}  // namespace

// Puts a level back to its start with the objects that exist, making and deleting none itself:
// maps and shadow first, then the managers, the texts, the hero and last the camera. Each object
// called here is tested for null, so a missing one leaves out its own step and the rest still run.
void CKezoApp::ResetLevelManagers() {
  // Comes before the managers' resets, so whatever those do to the maps is not wiped afterwards.
  ResetCollisionMaps();
  // Only the shadow is tested; the settings pointer is passed on as it is, like g_lpIniKezo for
  // the hero below.
  if (g_lpShadow) g_lpShadow->ReadSettings(g_lpIniShadow);
  // The resets run strictly from left to right, because the helper folds over the comma operator,
  // so moving a name changes the order. Each entry must point to a class derived from
  // CObjectManager, the sprite holder included, and that class must be fully declared for the cast
  // to compile. A manager not named here gets no ResetForLevel from this function.
  ResetInOrder(
      g_lpShelfManager, g_lpBoardManager, g_lpWheelManager, g_lpChestManager, g_lpBigChestManager,
      g_lpLiftManager, g_lpLiftSpecialManager, g_lpMerryGoRoundManager, g_lpBackgroundSoundManager,
      g_lpReceiverManager, g_lpKeyManager, g_lpDoorManager, g_lpTeleportManager, g_lpRopeManager,
      g_lpFlyingRopeManager, g_lpCheckPointManager, g_lpEndOfLevelManager, g_lpSecretMarkerManager,
      g_lpEntryMarkerManager, g_lpBoxManager, g_lpBeeHiveManager, g_lpSnakeManager, g_lpSnailManager,
      g_lpRosiczkaManager, g_lpSmallClamManager, g_lpCannonManager, g_lpStumpManager, g_lpMonsterManager,
      g_lpHedgeHogManager, g_lpSpiderManager, g_lpSpiderTwoManager, g_lpSpiderSmallManager,
      g_lpTurtleManager, g_lpTrampollinoManager, g_lpSpriteHolder, g_lpCannonPlantManager, g_lpEagleManager,
      g_lpGhostManager, g_lpMosquitoManager, g_lpFlyTseTseManager, g_lpWaspManager, g_lpBeeSwarmManager,
      g_lpGullManager, g_lpBossWarmManager, g_lpBossRockPileManager, g_lpBossKnightManager,
      g_lpBossDragonManager, g_lpBossGlassyKnightManager, g_lpBossRhinoManager, g_lpItemManager,
      g_lpBatManager, g_lpObeliskManager, g_lpFireRopeManager, g_lpFireArmManager, g_lpNativeManager,
      g_lpPiranhaManager);
  // This manager gets Init in place of ResetForLevel, so its Init has to bear being called again
  // on a manager already in use.
  if (g_lpPowerUpManager) g_lpPowerUpManager->Init();
  if (g_lpDrawTexts) g_lpDrawTexts->Reset();
  // The hero follows the managers, so his reset meets them already reset.
  if (g_lpKezo) g_lpKezo->Reset(g_lpIniKezo);
  // Both coordinates lie 100 before the start point: a start at (400, 300) gives (300, 200), and
  // one at (60, 240) gives (-40, 140), with no limit applied here. The level is tested as well as
  // the camera, since the start is read from it.
  if (g_lpCamera && g_lpLevel) g_lpCamera->JumpTo(g_lpLevel->start_x - 100, g_lpLevel->start_y - 100);
  // The second step of a screen change: the next frame is released with the wipe.
  g_fTransitionDone = 1;
}
