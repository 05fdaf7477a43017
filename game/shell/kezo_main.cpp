#include "shell/kezo_main.h"

#include <cstdio>
#include <cstdlib>

#include "hostrel/hostrel.h"
#include "korvel_Diag.h"
#include "korvel_Par.h"
#include "platform/class_library.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/window.h"
#include "shell/kezo_app.h"
#include "shell/required_data.h"
#include "shell/startup_config.h"
#include "sound/sound_ruler.h"
#include "vidrane/video.h"
#include "volume_source/volume_source.h"

HINSTANCE g_hMainInstance = nullptr;
HWND g_hMainWindow = nullptr;
CKezoApp* g_lpKezoApp = nullptr;
int g_nExitCode = 0;
int g_fAppActive = 1;
int g_fFirstClose = 1;
int g_nMusicVolume = 5;
int g_nFxVolume = 5;
int g_fLowDetails = 0;
int g_nJoyLeft = 0;
int g_nJoyRight = 0;
int g_nJoyUp = 0;
int g_nJoyDown = 0;
int g_nJoyJump = 0;
int g_nJoyPunch = 0;
std::string g_strSaveGamePath;

// Listed among the code parameters; nothing reads them.
qelCODEPARAMETER(g_parUseDirectX, "Audio", "UseDirectX", nullptr, 0.0, 1);
qelCODEPARAMETER(g_parUseDirectX2, "Audio", "UseDirectX", nullptr, 0.0, 1);

namespace {

// A run off screen was asked for: a chosen video driver, or a run of a set number of ticks.
bool HeadlessRunAsked() {
  const char* ticks = std::getenv("ZEMBRA_RUN_TICKS");
  return plat::VideoDriverChosen() || (ticks && *ticks);
}

}  // namespace

int KezoMain() {
  if (!plat::HasDisplay() && !HeadlessRunAsked()) {
    std::fputs("zembra: the game is a window and needs a display; none is set (DISPLAY, WAYLAND_DISPLAY). "
               "For a run off screen set SDL_VIDEODRIVER=dummy.\n",
               stderr);
    return 2;
  }
  try {
    Video::max_frame_rate = 35;
    ConfigureDataVolumes();
    if (!InitGame()) return g_nExitCode;
    MainLoop();
    Shutdown();
    return g_nExitCode;
  } catch (CException* e) {
    e->ReportError(win::MB_OK);
    e->Delete();
    return -1;
  }
}

int InitGame() {
  g_hMainInstance = win::GetModuleHandle(nullptr);
  if (!g_hMainInstance) return 0;
  if (!CheckSingleInstance()) return 0;
  // Sprites, levels and sounds come from the data volumes that the window's creation mounts.
  InstallVolumeFileSource();
  if (!CreateMainWindow()) return 0;
  // Without its data the game can do nothing: one message, and the program ends.
  std::string missing = MissingVolumesMessage();
  if (missing.empty()) missing = UnreadableItemsMessage();
  if (!missing.empty()) return EndForMissingData(missing);
  win::ShowCursor(0);
  ReadUserSettings();
  Video::max_frame_rate = 35;
  g_lpKezoApp = qelNEW CKezoApp;
  if (g_lpKezoApp) g_lpKezoApp->Init();
  // Without its main map, or the sprites of the map, the menu, the hero or the font, the
  // game would sit on an empty screen.
  if (const std::string noMap = MainMapMessage(); !noMap.empty()) return EndForMissingData(noMap);
  if (const std::string damaged = DamagedSpriteMessage(); !damaged.empty()) return EndForMissingData(damaged);
  Eem::start();
  return 1;
}

int EndForMissingData(const std::string& message) {
  qelLOG('E', "%s", message.c_str());
  win::MessageBox(g_hMainWindow, message.c_str(), kMainWindowTitle, win::MB_OK | win::MB_ICONERROR);
  Shutdown();
  g_nExitCode = 1;
  return 0;
}

void Shutdown() {
  if (g_lpKezoApp) {
    delete g_lpKezoApp;
    g_lpKezoApp = nullptr;
  }
  KezoSoundRuler::Shutdown();
  if (g_hMainWindow && win::IsWindow(g_hMainWindow)) win::DestroyWindow(g_hMainWindow);
  g_hMainWindow = nullptr;
  win::UnregisterClass(kMainWindowClass, g_hMainInstance);
  RemoveVolumeFileSource();
  // Last: the slots are packed and their working files gone, so another copy may start.
  plat::ReleaseWindowName();
}
