// The settings of the game's registry key: read with their limits, three written back.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/registry.h"
#include "shell/kezo_main.h"
#include "shell/startup_config.h"

namespace {

HKEY GameKey() {
  HKEY key = nullptr;
  win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kGameRegistryKey, win::KEY_ALL_ACCESS, &key, nullptr);
  return key;
}

void SetNumber(const char* name, std::uint32_t value) {
  HKEY key = GameKey();
  win::RegSetValueEx(key, name, win::REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  win::RegCloseKey(key);
}

void Remove(const char* name) {
  HKEY key = GameKey();
  win::RegDeleteValue(key, name);
  win::RegCloseKey(key);
}

std::uint32_t Number(const char* name) {
  HKEY key = GameKey();
  std::uint32_t value = 0xdeadbeef;
  DWORD size = sizeof value;
  DWORD type = 0;
  win::RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(&value), &size);
  win::RegCloseKey(key);
  return value;
}

TEST(UserSettings, VolumesAreHeldToTenAndMissingValuesReadAsZero) {
  const struct {
    bool present;
    std::uint32_t stored;
    int read;
  } cases[] = {{true, 12, 10}, {true, 0xffffffffu, 10}, {true, 10, 10}, {true, 3, 3}, {false, 0, 0}};
  for (const auto& c : cases) {
    g_nMusicVolume = g_nFxVolume = 7;
    if (c.present) {
      SetNumber("Music Volume", c.stored);
      SetNumber("FX Volume", c.stored);
    } else {
      Remove("Music Volume");
      Remove("FX Volume");
    }
    ReadUserSettings();
    EXPECT_EQ(g_nMusicVolume, c.read) << c.stored;
    EXPECT_EQ(g_nFxVolume, c.read) << c.stored;
  }
}

TEST(UserSettings, JoystickInputsDetailAndSavePathAreRead) {
  SetNumber("Jump", 5);
  SetNumber("Punch", 6);
  Remove("Low Details");
  Remove("SaveGamePath");
  g_fLowDetails = 1;
  g_strSaveGamePath.clear();
  ReadUserSettings();
  EXPECT_EQ(g_nJoyJump, 5);
  EXPECT_EQ(g_nJoyPunch, 6);
  EXPECT_EQ(g_fLowDetails, 0);
  EXPECT_TRUE(g_strSaveGamePath.empty());

  HKEY key = GameKey();
  const char path[] = "/home/player/saves";
  win::RegSetValueEx(key, "SaveGamePath", win::REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  win::RegCloseKey(key);
  ReadUserSettings();
  EXPECT_EQ(g_strSaveGamePath, path);
}

TEST(UserSettings, TheVolumesAndTheDetailSettingAreWrittenBack) {
  SetNumber("Jump", 5);
  g_nMusicVolume = 4;
  g_nFxVolume = 9;
  g_fLowDetails = 1;
  g_nJoyJump = 8;
  WriteUserSettings();
  EXPECT_EQ(Number("Music Volume"), 4u);
  EXPECT_EQ(Number("FX Volume"), 9u);
  EXPECT_EQ(Number("Low Details"), 1u);
  EXPECT_EQ(Number("Jump"), 5u);  // the joystick inputs are the installer's
}

}  // namespace
