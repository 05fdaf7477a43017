/*
 * Each call opens the game's key under the current user, creating it if absent, does one operation
 * and closes the handle, so the helpers share no state and can be called in any order.
 */
#include "game_key.h"

#include <cstring>

#include "platform/registry.h"
#include "shell/startup_config.h"

namespace game_key {
namespace {

HKEY Open() {
  HKEY key = nullptr;
  win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kGameRegistryKey, win::KEY_ALL_ACCESS, &key, nullptr);
  return key;
}

}  // namespace

void SetNumber(const char* name, std::uint32_t value) {
  HKEY key = Open();
  win::RegSetValueEx(key, name, win::REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  win::RegCloseKey(key);
}

void SetText(const char* name, const char* text) {
  HKEY key = Open();
  // The length counts the closing zero as REG_SZ data does: "ab" is stored as 3 bytes.
  win::RegSetValueEx(key, name, win::REG_SZ, reinterpret_cast<const BYTE*>(text),
                     static_cast<DWORD>(std::strlen(text) + 1));
  win::RegCloseKey(key);
}

void Remove(const char* name) {
  HKEY key = Open();
  win::RegDeleteValue(key, name);
  win::RegCloseKey(key);
}

std::uint32_t Number(const char* name) {
  HKEY key = Open();
  // Preset because a query that finds nothing leaves the buffer alone.
  std::uint32_t value = 0xdeadbeef;
  DWORD size = sizeof value;
  DWORD type = 0;
  win::RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(&value), &size);
  win::RegCloseKey(key);
  return value;
}

}  // namespace game_key
