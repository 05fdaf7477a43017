// The installed DirectX version, as far as this system can tell (it has none).
#include "korvel_System.h"
#include "platform/process.h"
#include "platform/version.h"

namespace {

int g_nDirectXVersion = -1;

// The system libraries the probe would load do not exist here: every lookup fails.
bool LibraryExports(LPCSTR, LPCSTR) { return false; }

// The probe's code (0x100 ... 0x501) and the system platform it saw.
void GetDXVersion(DWORD& code, DWORD& platform) {
  code = 0;
  platform = 0;
  win::OSVERSIONINFO info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!win::GetVersionEx(&info)) return;
  if (info.dwPlatformId == win::VER_PLATFORM_WIN32_NT) {
    if (info.dwMajorVersion < 4) return;
    if (info.dwMajorVersion > 4) {
      code = 0x501;
      platform = info.dwPlatformId;
      return;
    }
    code = 0x200;
    platform = info.dwPlatformId;
    if (!LibraryExports("DINPUT.DLL", nullptr)) {
      plat::DebugOutput("Couldn't LoadLibrary DInput\r\n");
      return;
    }
    if (!LibraryExports("DINPUT.DLL", "DirectInputCreateA")) {
      plat::DebugOutput("Couldn't GetProcAddress DInputCreate\r\n");
      return;
    }
    code = 0x300;
    return;
  }
  if (info.dwPlatformId != win::VER_PLATFORM_WIN32_WINDOWS) return;
  if ((info.dwBuildNumber & 0xFFFF) > 1353) {
    code = 0x501;
    platform = info.dwPlatformId;
    return;
  }
  // The remaining steps create display objects; without the display library
  // nothing of them exists.
  if (!LibraryExports("DDRAW.DLL", nullptr)) return;
  if (!LibraryExports("DDRAW.DLL", "DirectDrawCreate")) {
    plat::DebugOutput("Couldn't LoadLibrary DDraw\r\n");
    return;
  }
}

}  // namespace

int qelGetDirectXVersion() {
  if (g_nDirectXVersion < 0) {
    DWORD code = 0, platform = 0;
    GetDXVersion(code, platform);
    switch (code) {
      case 0x100: g_nDirectXVersion = 1; break;
      case 0x200: g_nDirectXVersion = 2; break;
      case 0x300: g_nDirectXVersion = 3; break;
      case 0x500: g_nDirectXVersion = 4; break;
      case 0x501: g_nDirectXVersion = 5; break;
      default: g_nDirectXVersion = 0; break;
    }
  }
  return g_nDirectXVersion;
}

LPCSTR qelGetDirectXVersionDesc() {
  static const LPCSTR texts[] = {"not installed", "version 1",           "version 2",
                                 "version 3",     "version 5 or higher", "version 5a or higher"};
  int v = qelGetDirectXVersion();
  return v >= 0 && v <= 5 ? texts[v] : texts[0];
}
