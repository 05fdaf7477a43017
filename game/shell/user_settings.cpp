#include <cstring>

#include "platform/registry.h"
#include "shell/kezo_main.h"
#include "shell/startup_config.h"

namespace {

HKEY OpenGameKey() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kGameRegistryKey, win::KEY_ALL_ACCESS, &key, &disposition) !=
      win::ERROR_SUCCESS)
    return nullptr;
  return key;
}

// A missing value, or one of another type, reads as 0.
DWORD ReadNumber(HKEY key, const char* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  if (win::RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(&value), &size) != win::ERROR_SUCCESS ||
      type != win::REG_DWORD || size != sizeof value)
    return 0;
  return value;
}

int VolumeSetting(DWORD stored) { return stored > 10 ? 10 : static_cast<int>(stored); }

void WriteNumber(HKEY key, const char* name, int value) {
  const DWORD stored = static_cast<DWORD>(value);
  win::RegSetValueEx(key, name, win::REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
}

}  // namespace

void ReadUserSettings() {
  HKEY key = OpenGameKey();
  if (!key) return;
  g_nMusicVolume = VolumeSetting(ReadNumber(key, "Music Volume"));
  g_nFxVolume = VolumeSetting(ReadNumber(key, "FX Volume"));
  g_fLowDetails = static_cast<int>(ReadNumber(key, "Low Details"));
  g_nJoyLeft = static_cast<int>(ReadNumber(key, "Left"));
  g_nJoyRight = static_cast<int>(ReadNumber(key, "Right"));
  g_nJoyUp = static_cast<int>(ReadNumber(key, "Up"));
  g_nJoyDown = static_cast<int>(ReadNumber(key, "Down"));
  g_nJoyJump = static_cast<int>(ReadNumber(key, "Jump"));
  g_nJoyPunch = static_cast<int>(ReadNumber(key, "Punch"));
  char path[1024] = {};
  DWORD size = sizeof path;
  DWORD type = 0;
  if (win::RegQueryValueEx(key, "SaveGamePath", &type, reinterpret_cast<BYTE*>(path), &size) == win::ERROR_SUCCESS &&
      type == win::REG_SZ) {
    path[sizeof path - 1] = 0;
    g_strSaveGamePath = path;
  }
  win::RegCloseKey(key);
}

void WriteUserSettings() {
  HKEY key = OpenGameKey();
  if (!key) return;
  WriteNumber(key, "Music Volume", g_nMusicVolume);
  WriteNumber(key, "FX Volume", g_nFxVolume);
  WriteNumber(key, "Low Details", g_fLowDetails);
  win::RegCloseKey(key);
}
