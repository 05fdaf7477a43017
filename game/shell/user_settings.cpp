#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

constexpr DWORD kLargestVolume = 10;
constexpr DWORD kLargestJoyInput = 36;  // the buttons 1 to 32, then the four directions

// One number of the game's key: what it reads as when it is missing (0), above its largest
// value (compared unsigned), or of another kind than a 32-bit number (the setting's value
// at program start).
struct Setting {
  const char* name;
  int* value;
  DWORD largest;
  int above;
  int start;
  bool writtenBack;
  // Read from a value of another kind: the player's line stays as it is unless the
  // setting is changed from what was taken.
  bool keptAsStored;
};

Setting g_settings[] = {
    {"Music Volume", &g_nMusicVolume, kLargestVolume, kLargestVolume, 5, true, false},
    {"FX Volume", &g_nFxVolume, kLargestVolume, kLargestVolume, 5, true, false},
    {"Low Details", &g_fLowDetails, 1, 1, 0, true, false},
    // An input number the joystick does not have means no input.
    {"Left", &g_nJoyLeft, kLargestJoyInput, 0, 0, false, false},
    {"Right", &g_nJoyRight, kLargestJoyInput, 0, 0, false, false},
    {"Up", &g_nJoyUp, kLargestJoyInput, 0, 0, false, false},
    {"Down", &g_nJoyDown, kLargestJoyInput, 0, 0, false, false},
    {"Jump", &g_nJoyJump, kLargestJoyInput, 0, 0, false, false},
    {"Punch", &g_nJoyPunch, kLargestJoyInput, 0, 0, false, false},
};

// A value as the registry file shows it (sz:"5", hex(4):ff, dword:abc), cut when long.
std::string AsStored(DWORD type, const std::vector<BYTE>& data) {
  constexpr std::size_t kShown = 40;
  std::string text;
  if (type == win::REG_NONE) {
    text.assign(data.begin(), data.end());  // the line's text, as the store could not read it
  } else if (type == win::REG_SZ) {
    const auto end = data.empty() || data.back() != 0 ? data.end() : data.end() - 1;
    text = "sz:\"" + std::string(data.begin(), end) + "\"";
  } else {
    text = "hex(" + std::to_string(type) + "):";
    char pair[3];
    for (BYTE b : data) {
      std::snprintf(pair, sizeof pair, "%02x", b);
      text += pair;
    }
  }
  if (text.size() > kShown) text = text.substr(0, kShown) + "... (" + std::to_string(data.size()) + " bytes)";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return text;
}

// Reads one setting into its variable; a value out of range or of another kind is one
// log line naming it as it is stored.
void Read(HKEY key, Setting& s) {
  s.keptAsStored = false;
  DWORD type = win::REG_NONE;
  DWORD size = 0;
  if (win::RegQueryValueEx(key, s.name, &type, nullptr, &size) != win::ERROR_SUCCESS) {
    *s.value = 0;
    return;
  }
  std::vector<BYTE> data(size);
  if (win::RegQueryValueEx(key, s.name, &type, data.data(), &size) != win::ERROR_SUCCESS) size = 0;
  data.resize(size);
  if (type == win::REG_DWORD && size == sizeof(DWORD)) {
    DWORD stored = 0;
    std::memcpy(&stored, data.data(), sizeof stored);
    if (stored <= s.largest) {
      *s.value = static_cast<int>(stored);
      return;
    }
    qelLOG('W', "registry: \"%s\" = %lu is outside 0..%lu; %d is taken", s.name, static_cast<unsigned long>(stored),
           static_cast<unsigned long>(s.largest), s.above);
    *s.value = s.above;
    return;
  }
  qelLOG('W', "registry: \"%s\" = %s is no number of 0..%lu; %d is taken and the value is left as it is", s.name,
         AsStored(type, data).c_str(), static_cast<unsigned long>(s.largest), s.start);
  *s.value = s.start;
  s.keptAsStored = true;
}

void WriteNumber(HKEY key, const char* name, int value) {
  const DWORD stored = static_cast<DWORD>(value);
  win::RegSetValueEx(key, name, win::REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
}

}  // namespace

void ReadUserSettings() {
  HKEY key = OpenGameKey();
  if (!key) return;
  for (Setting& s : g_settings) Read(key, s);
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
  for (const Setting& s : g_settings)
    if (s.writtenBack && !(s.keptAsStored && *s.value == s.start)) WriteNumber(key, s.name, *s.value);
  win::RegCloseKey(key);
}
