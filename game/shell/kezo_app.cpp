/*
 * Sets up and tears down the application. The constructor takes what lasts for the whole run: the
 * memory of two collision screens, two sound sources and the cosine table. Init then makes the
 * maps, camera and display sprites that are still null, loads the level and places the hero and
 * camera at its start point. Since existing objects are kept, Init can run again for a new game.
 * The destructor releases the level's objects first, the screens and sound sources later.
 */
#include "shell/kezo_app.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/camera.h"
#include "base/globals.h"
#include "base/shadow.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "korvel_Memory.h"
#include "shell/demo_record.h"
#include "shell/frame_draw.h"
#include "shell/kezo_main.h"
#include "shell/level_load.h"
#include "shell/music_choice.h"
#include "shell/required_data.h"
#include "shell/slide_show.h"
#include "sound/sound_ruler.h"
#include "texts/banners.h"
#include "texts/draw_texts.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"


qelIMPLEMENT_CLASS(CKezoApp, qelCObject, nullptr)

namespace {

// The screens work inside these blocks, so the pointers are kept to free them after the screen
// objects.
void* g_lpScreenMemory1 = nullptr;
void* g_lpScreenMemory2 = nullptr;

// A 960 x 600 off-screen screen for a collision map; null when it cannot be made.
Screen* MakeCollisionScreen(void*& memory) {
  // The size and the init below use the same width, height and rows; changing only one of them
  // could let the screen outgrow its block.
  const std::size_t bytes =
      Screen::mem_required(CKezoApp::kCollisionWidth, CKezoApp::kCollisionHeight, CKezoApp::kCollisionRows);
  memory = qelMemAlloc(static_cast<DWORD>(bytes), qelMEMFIXED, 0, 0);
  if (!memory) return nullptr;
  auto* screen = new Screen;
  screen->init(memory, CKezoApp::kCollisionWidth, CKezoApp::kCollisionHeight, CKezoApp::kCollisionWidth,
               CKezoApp::kCollisionRows);
  return screen;
}

void FreeCollisionScreen(Screen*& screen, void*& memory) {
  delete screen;
  screen = nullptr;
  if (memory) qelMemFree(memory);
  memory = nullptr;
}

Sprite* LoadHudSprite(const char* name) { return CTheGame::LoadSprite(name); }

void DeleteSprite(Sprite*& sprite) {
  delete sprite;
  sprite = nullptr;
}

// A source that was not taken (-1) is skipped, and the reset to -1 makes a second call harmless.
void ReleaseSource(int& source) {
  if (source >= 0) KezoSoundRuler::ReleaseSource(source);
  source = -1;
}

}  // namespace

CKezoApp::CKezoApp() : qelCObject(nullptr, "KezoApp") {
  g_lpLevel = nullptr;
  CreateCollisionScreens();
  g_nMusicSource = KezoSoundRuler::GiveMeFreeSource();
  // The volume setting is scaled by ten: 7 becomes 70.0.
  KezoSoundRuler::SetVolume(g_nMusicVolume * 10.0, g_nMusicSource);
  KezoSoundRuler::SetVolume(g_nFxVolume * 10.0, -1);
  g_nFxSource = KezoSoundRuler::GiveMeFreeSource();
  // The factor turns degrees into radians, so the index is whole degrees from 0 to 359 and
  // m_adCos[60] is about 0.5.
  for (int i = 0; i < 360; ++i) m_adCos[i] = std::cos(i * 0.017453292519444445);
}

void CKezoApp::CreateCollisionScreens() {
  g_lpScreen1 = MakeCollisionScreen(g_lpScreenMemory1);
  g_lpScreen2 = MakeCollisionScreen(g_lpScreenMemory2);
}

CKezoApp::~CKezoApp() {
  FreeLevelObjects();
  UnloadLevel();
  DeleteSprite(m_lpSprLoadingScreen);
  DeleteSprite(m_lpSprSerce);
  DeleteSprite(m_lpSprKursorMyszy);
  DeleteSprite(m_lpSprBlackSquare);
  DeleteSprite(m_lpSprCyferki);
  DeleteSprite(m_lpSprSecretDescription);
  DeleteSprite(m_lpSprSecretDigits);
  DeleteSprite(m_lpSprSecretSlash);
  DeleteSprite(m_lpSprFoodBar);
  DeleteSingletons();
  // The collision maps were initialised on these screens, so the screens go after the singletons.
  FreeCollisionScreen(g_lpScreen1, g_lpScreenMemory1);
  FreeCollisionScreen(g_lpScreen2, g_lpScreenMemory2);
  ReleaseSource(g_nMusicSource);
  ReleaseSource(g_nFxSource);
  ReleaseAppSounds();
  FreeDemoBuffers();
  ReleaseSlideSprites();
  g_lpLevel = nullptr;
}

void CKezoApp::Init() {
  g_nTickCount = 0;
  g_nInputWord = 0;
  if (!g_lpPlatformMap && g_lpScreen1) {
    g_lpPlatformMap = new Cmanager("cmanager");
    g_lpPlatformMap->init(*g_lpScreen1, 255, "cmanager");
  }
  if (!g_lpActorMap && g_lpScreen2) {
    g_lpActorMap = new Cmanager("cmanager");
    g_lpActorMap->init(*g_lpScreen2, 255, "cmanager");
  }
  if (!g_lpCamera) g_lpCamera = new CCamera;
  if (!g_lpMap) {
    // Lives to the end of its block, so it spans the map's creation and Init but not LoadLevel.
    const RequiredSprites required;
    g_lpMap = new CMap(g_lpLevel);
    g_lpMap->Init(g_lpPlatformMap, g_lpActorMap);
  } else {
    g_lpMap->Reset();
  }
  LoadLevel();
  // The map exists before the load, so it is given the new level here; this must follow LoadLevel.
  g_lpMap->SetLevel(g_lpLevel);
  {
    const RequiredSprites required;
    LoadHudSprites();
  }
  const double startX = g_lpLevel ? g_lpLevel->start_x : 0.0;
  const double startY = g_lpLevel ? g_lpLevel->start_y : 0.0;
  CreateSingletons(startX, startY);
  // Runs on every Init, so a hero kept from the last game also starts afresh.
  if (g_lpKezo) g_lpKezo->Reset(g_lpIniKezo);
  if (!g_lpWalker) g_lpWalker = new CKezoOnTheMap;
  {
    const RequiredSprites required;
    g_lpWalker->Init(g_lpPlatformMap, startX, startY);
  }
  // A start point of 600, 400 puts the camera at 500, 300.
  g_lpCamera->JumpTo(startX - 100, startY - 100);
  CreateLevelObjects();
  InitDemo();
  // Makes ReleaseFrame treat the next ordinary frame as the end of a transition.
  g_fTransitionDone = 1;
  Video::max_frame_rate = 35;
}

void CKezoApp::LoadHudSprites() {
  struct Hud {
    Sprite* CKezoApp::*member;
    const char* name;
  };
  static constexpr Hud kHud[] = {
      {&CKezoApp::m_lpSprSerce, "sprSerce"},
      {&CKezoApp::m_lpSprKursorMyszy, "sprKursorMyszy"},
      {&CKezoApp::m_lpSprLoadingScreen, "sprLoadingScreen"},
      {&CKezoApp::m_lpSprSecretDescription, "sprSecretDescription"},
      {&CKezoApp::m_lpSprSecretDigits, "sprSecretDigits"},
      {&CKezoApp::m_lpSprSecretSlash, "sprSecretSlash"},
      {&CKezoApp::m_lpSprBlackSquare, "sprBlackSquare"},
      {&CKezoApp::m_lpSprCyferki, "cyferki"},
      {&CKezoApp::m_lpSprFoodBar, "sprFoodBar"},
  };
  // Sprites already loaded are kept; a member still null is tried again at the next Init.
  for (const Hud& hud : kHud)
    if (!(this->*hud.member)) this->*hud.member = LoadHudSprite(hud.name);
}
