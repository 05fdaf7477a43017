#include "shell/level_load.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "base/camera.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/object_manager.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/save_slot_file.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "korvel_VolFile.h"
#include "objects/barrel_manager.h"
#include "objects/butter_fly_manager.h"
#include "objects/cloud_manager.h"
#include "objects/hole_manager.h"
#include "objects/level_objects.h"
#include "objects/nut_manager.h"
#include "objects/rotator_manager.h"
#include "objects/watcher_stop_manager.h"
#include "shell/demo_record.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/level_prepare.h"
#include "shell/slide_show.h"
#include "sound/app_sounds.h"
#include "sound/sound_ruler.h"
#include "texts/draw_texts.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

struct LevelIni {
  qelCIni** reader;
  const char* file;
  const char* message;
};

// In the order the load opens them.
const LevelIni kLevelInis[] = {
    {&g_lpIniKezo, "Kezo.ini", "UWAGA! Nie da sie otworzyc pliku:  Kezo.ini"},
    {&g_lpIniStwory, "Stwory.ini", "UWAGA! Nie da sie otworzyc pliku:  Stwory.ini"},
    {&g_lpIniShadow, "Shadow.ini", "UWAGA! Nie da sie otworzyc pliku:  Shadow.ini"},
    {&g_lpIniBoard, "Board.ini", "UWAGA! Nie da sie otworzyc pliku:  Board.ini"},
    {&g_lpIniNut, "Nut.ini", "UWAGA! Nie da sie otworzyc pliku:  Nut.ini"},
    {&g_lpIniFoodIndicator, "FoodIndicator.ini", "UWAGA! Nie da sie otworzyc pliku: FoodIndicator.ini"},
};

void OpenLevelInis() {
  for (const LevelIni& ini : kLevelInis) *ini.reader = new qelCIni('.', '=', '[', ']');
  if (g_lpDrawTexts) g_lpDrawTexts->Reset();
  for (const LevelIni& ini : kLevelInis) {
    if ((*ini.reader)->Open(ini.file)) continue;
    // The reader stays unopened: its users get their defaults.
    qelCHECK_TEXT(false, "Open", ini.message, qelMsgAssertionFailed);
    qelLOG('E', "%s", ini.message);
  }
  // The food bar's place on the 320 x 200 screen.
  g_nFoodIndicatorX =
      static_cast<int>(BoundedIniInt(*g_lpIniFoodIndicator, "FoodIndicator.ini", "Coordinates", "x", 0, 0, 319));
  g_nFoodIndicatorY =
      static_cast<int>(BoundedIniInt(*g_lpIniFoodIndicator, "FoodIndicator.ini", "Coordinates", "y", 0, 0, 199));
}

void CloseLevelInis() {
  // The food bar's reader first, then the others in their order.
  qelCIni** order[] = {&g_lpIniFoodIndicator, &g_lpIniKezo, &g_lpIniStwory,
                       &g_lpIniShadow,        &g_lpIniBoard, &g_lpIniNut};
  for (qelCIni** reader : order) {
    if (*reader) (*reader)->Close();
    delete *reader;
    *reader = nullptr;
  }
}

// The intro's music over the main map: the last boss's tune after the game was won, else
// the map's tune in a loop.
void StartIntroMusic() {
  const char* tune = nullptr;
  int mode = KezoSoundRuler::mode_loop;
  if (g_fDragonDefeated) {
    tune = "GameOverDragon";
    mode = KezoSoundRuler::mode_once;
  } else if (!g_fOutro) {
    tune = "SndMapMain";
  }
  if (tune) {
    const SoundId id = KezoSoundRuler::LoadSound(tune);
    g_hashAppSounds.Set(tune, id);
    KezoSoundRuler::SetVolume(0.0, g_nMusicSource);
    KezoSoundRuler::ResetListener(0, 0, 0);
    KezoSoundRuler::SetSourcePosition(g_nMusicSource, 160, 100);
    KezoSoundRuler::PlaySound(id, static_cast<int>(g_dViewX + 160), static_cast<int>(g_dViewY + 100), g_nMusicSource,
                              mode, 0);
  }
  g_fOutro = 0;
  g_fDragonDefeated = 0;
  KezoSoundRuler::SetVolume(g_nMusicVolume * 10.0, g_nMusicSource);
}

// The secrets total of a map entry: its byte in "sec.vol"; 0 when the file or the byte is
// missing.
int ReadSecretsTotal(int entry) {
  unsigned char total = 0;
  try {
    qelCVolFile file;
    if (file.Open("sec.vol", CFile::modeRead | CFile::typeBinary)) {
      if (entry >= 0 && file.Seek(entry, CFile::begin) == entry && file.Read(&total, 1) != 1) total = 0;
      file.Close();
    }
  } catch (CException* e) {
    qelLOG('W', "sec.vol: %s", frontend::TakeExceptionText(e).c_str());
    total = 0;
  }
  return total;
}

std::string g_strUnreadableLevel;

// Where the level ends: the right and bottom edges of the boxes of the objects' plane's
// records (its spare records left out); 0 for a level without that plane.
void LevelEdges(Level& level, double* right, double* bottom) {
  *right = *bottom = 0.0;
  const int p = level.object_layer - 1;
  if (p < 0 || p >= Level::max_planes) return;
  const Plane& plane = level.plane[p][level.active[p]];
  const int end = std::min(plane.first + plane.count - plane.reserved, level.size);
  for (int n = std::max(plane.first, 1); n < end; ++n) {
    const Lobject& o = level[n];
    const Frame* f = level.sprites.soper(o.sprite).frame_at(o.frame);
    const bool boxed = f && f->width && f->height;
    *right = std::max(*right, static_cast<double>(o.x + (boxed ? f->right : 1)));
    *bottom = std::max(*bottom, static_cast<double>(o.y + (boxed ? f->bottom : 1)));
  }
}

}  // namespace

std::string TakeUnreadableLevel() { return std::exchange(g_strUnreadableLevel, std::string()); }

std::string LevelListName(int levelNumber) {
  if (!g_lpMap || !g_lpMap->m_lpIni) return std::string();
  char key[16];
  std::snprintf(key, sizeof key, "%d", levelNumber);
  std::string name = g_lpMap->m_lpIni->GetString("Levels.List", key, "");
  if (name.size() >= CMap::kNameBuffer) return std::string();
  return name;
}

void CKezoApp::UnloadLevel() {
  // The sprites the display list points at may go with the level: nothing of it is drawn or
  // given back after the unload.
  CTheGame::ClearDisplayList();
  CTheGame::SetDisplayListAside();
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject) CTheGame::tabRun[i].lpObject->Silence();
  ReleaseLevelObjects();
  CloseLevelInis();
  // Map levels belong to the map's kept levels; every other level to the load that made it.
  if (g_lpLevel && !(g_lpMap && g_lpMap->HoldsLevel(g_lpLevel))) delete g_lpLevel;
  g_lpLevel = nullptr;
}

void CKezoApp::LoadLevel() {
  // A load that comes without its unload (Init run again) first frees what the last made.
  if (g_lpLevel || g_lpIniKezo) UnloadLevel();
  g_strUnreadableLevel.clear();
  CTheGame::SetSeed(1);
  CTheGame::ClearDisplayList();
  CTheGame::ClearRunList();
  g_fRestartLevel = 0;
  CreatePowerUpSpawner();
  OpenLevelInis();
  const int entry = g_lpMap ? g_lpMap->m_nCurrentEntry : 0;
  // A played demo names its own level, which goes before the map's choice.
  const std::string demoLevel = g_szDemoLevelName;
  g_szDemoLevelName[0] = '\0';
  g_lpLevel = g_lpMap && demoLevel.empty() ? g_lpMap->MapLevel(entry) : nullptr;
  if (g_lpLevel) SetCurrentLevelName(g_lpMap->LevelName(entry).c_str());
  if (g_fIntro) {
    StartIntroMusic();
    return;
  }
  if (g_lpLevel) {
    m_fMapMode = 1;
    m_fMainMap = std::string(CurrentLevelName()) == "MAPMAIN" ? 1 : 0;
    if (g_lpCamera) g_lpCamera->JumpTo(0, 0);
    g_dViewX = g_dViewY = 0.0;
  } else {
    const bool fromExit = fLevelNext != 0;
    std::string name;
    if (!demoLevel.empty()) {
      m_fMainMap = 0;
      name = demoLevel;
    } else if (fromExit) {
      m_fMainMap = 0;
      name = LevelListName(g_nLevel);
      if (g_lpKezo) g_lpKezo->fLeavingLevel = 0;
    } else {
      g_nLevel = g_lpMap ? g_lpMap->LevelNumber(entry) : 0;
      ShowLoadingScreen();
      name = g_lpMap ? g_lpMap->LevelName(entry) : std::string();
    }
    g_lpLevel = new Level;
    SetCurrentLevelName(name.c_str());
    if (name.empty()) {
      // GoToLevel has turned such a switch into a return to the map; the level stays
      // empty rather than loading some other file.
      qelLOG('E', "CKezoApp::LoadLevel: no level name for level %d", g_nLevel);
    } else if (!g_lpLevel->load(name.c_str(), "123456789")) {
      qelLOG('E', "level %s cannot be loaded: %s", name.c_str(), g_lpLevel->error());
      g_strUnreadableLevel = name;
    }
    g_nPreparedObjects = 0;
    PrepareLevel(g_lpLevel);
    if (!fromExit) g_nSecretsTotal = ReadSecretsTotal(entry);
    if (g_lpLevel->size < 2 && g_strUnreadableLevel.empty()) {  // an unreadable one is reported already
      qelCHECK_TEXT(false, "m_lpMainLevel->size>=2", "CKezoApp::LoadLevel: the level has no objects",
                    qelMsgAssertionFailed);
      qelLOG('E', "CKezoApp::LoadLevel: level %s has no object records", name.c_str());
    }
    CTheGame::SaveLevelObjects(*g_lpLevel);
    m_fMapMode = 0;
  }
  if (g_fDeathFade)
    g_fDeathFade = 0;
  else
    ChooseMusic();
}

void CKezoApp::PrepareLevel(Level* level) {
  if (!level) return;
  const std::set<std::string> neverDisplayed = ReadNeverDisplayedSprites();
  const DeletedObjElement* taken = g_lpMap ? g_lpMap->m_arrayDeletedObjElements.data() : nullptr;
  PrepareLevelRecords(*level, neverDisplayed, taken, g_lpMap ? g_lpMap->m_nDeletedObjCount : 0);
}

void CKezoApp::ShowLoadingScreen() {
  Screen* screen = Video::get_screen();
  if (screen && m_lpSprLoadingScreen)
    screen->draw(static_cast<int>(g_dViewX), static_cast<int>(g_dViewY), *m_lpSprLoadingScreen, 0, 0, 0);
  Video::release_screen(0);
  Video::show_screen();
}

void CKezoApp::CreateLevelObjects() {
  if (!g_lpLevel) return;
  const double startX = g_lpLevel->start_x;
  const double startY = g_lpLevel->start_y;
  if (m_fMapMode) {
    if (g_lpWalker) {
      g_lpWalker->SetPosition(startX, startY);
      g_lpWalker->EnterRunList();
    }
  } else if (g_lpKezo) {
    g_lpKezo->PlaceAt(startX, startY);
    g_lpKezo->EnterRunList();
    g_lpKezo->SetRespawnPoint(static_cast<int>(startX), static_cast<int>(startY));
    g_lpKezo->RefillFood();
    g_lpKezo->fFacingLeft = 0;
  }
  if (g_lpCamera) {
    g_lpCamera->Reset(0, 0);
    double right = 0.0, bottom = 0.0;
    if (g_lpLevel) LevelEdges(*g_lpLevel, &right, &bottom);
    g_lpCamera->SetLevelEdges(right, bottom);
    g_lpCamera->SetPosition(startX, startY);
    g_lpCamera->JumpTo(startX - 100, startY - 100);
    g_dCameraX = g_lpCamera->GetOffsetX();
    g_dCameraY = g_lpCamera->GetOffsetY();
  }
  g_dShakeX = g_dShakeY = 0.0;
  // A map is drawn from its top-left corner (the load put the view there); only a level's
  // view starts at the camera.
  if (!m_fMapMode) {
    g_dViewX = -g_dCameraX;
    g_dViewY = -g_dCameraY;
  }
  if (g_lpCloudManager) g_lpCloudManager->EnterRunList(g_lpPlatformMap, g_lpActorMap);
  if (g_lpButterFlyManager) g_lpButterFlyManager->EnterRunList(g_lpPlatformMap, g_lpActorMap);
  if (g_lpHoleManager) g_lpHoleManager->EnterRunList(g_lpPlatformMap, g_lpActorMap);
  if (g_lpRotatorManager) g_lpRotatorManager->Init(g_lpPlatformMap, g_lpActorMap);
  if (g_lpDrawTexts) g_lpDrawTexts->Reset();
  RegisterManagers();
  if (g_lpBarrelManager) g_lpBarrelManager->EnterRunList(g_lpPlatformMap, g_lpActorMap);
  if (g_lpNutManager) g_lpNutManager->EnterRunList(g_lpPlatformMap, g_lpActorMap);
  if (g_lpKezo) {
    m_nHeartsShown = g_lpKezo->nHearts;
    if (!m_fMapMode) g_lpKezo->TakeWaterLine(*g_lpLevel);
  }
  PlaceCollisionMaps();
}

void CKezoApp::RegisterManagers() {
  // Every manager takes part in the four passes and registers its own type-name masks.
  CObjectManager::PrepareAll(g_lpLevel);
  if (!g_lpLevel) return;
  // A map level is shown as it was left, with the paths opened on it. The map keeps
  // pointing at its own levels only: a played level is deleted by the next unload.
  if (g_lpMap && g_lpMap->HoldsLevel(g_lpLevel)) g_lpMap->RegisterWith(*g_lpLevel);
}
