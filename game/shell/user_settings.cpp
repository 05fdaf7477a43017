#include <cstdint>
#include <cstring>

#include "korvel_Diag.h"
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

// A stored number above its largest value (compared unsigned, so a negative one is above
// it too) gives `outside`, logged: the setting is written back as it is then held.
int Bounded(HKEY key, const char* name, DWORD largest, int outside) {
  const DWORD stored = ReadNumber(key, name);
  if (stored <= largest) return static_cast<int>(stored);
  qelLOG('W', "registry: \"%s\" = %ld is outside 0..%lu; %d is taken", name,
         static_cast<long>(static_cast<std::int32_t>(stored)), static_cast<unsigned long>(largest), outside);
  return outside;
}

constexpr DWORD kLargestVolume = 10;
constexpr DWORD kLargestJoyInput = 36;  // the buttons 1 to 32, then the four directions

void WriteNumber(HKEY key, const char* name, int value) {
  const DWORD stored = static_cast<DWORD>(value);
  win::RegSetValueEx(key, name, win::REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
}

}  // namespace

void ReadUserSettings() {
  HKEY key = OpenGameKey();
  if (!key) return;
  g_nMusicVolume = Bounded(key, "Music Volume", kLargestVolume, kLargestVolume);
  g_nFxVolume = Bounded(key, "FX Volume", kLargestVolume, kLargestVolume);
  g_fLowDetails = Bounded(key, "Low Details", 1, 1);
  // An input number the joystick does not have means no input.
  g_nJoyLeft = Bounded(key, "Left", kLargestJoyInput, 0);
  g_nJoyRight = Bounded(key, "Right", kLargestJoyInput, 0);
  g_nJoyUp = Bounded(key, "Up", kLargestJoyInput, 0);
  g_nJoyDown = Bounded(key, "Down", kLargestJoyInput, 0);
  g_nJoyJump = Bounded(key, "Jump", kLargestJoyInput, 0);
  g_nJoyPunch = Bounded(key, "Punch", kLargestJoyInput, 0);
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
