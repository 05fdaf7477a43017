// The settings of the game's registry key: read with their limits, three written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game_key.h"
#include "platform/registry.h"
#include "shell/kezo_main.h"
#include "shell/startup_config.h"
#include "shell_test_support.h"
#include "test_support.h"

namespace {

using game_key::Number;
using game_key::Remove;
using game_key::SetNumber;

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

  const char path[] = "/home/player/saves";
  game_key::SetText("SaveGamePath", path);
  ReadUserSettings();
  EXPECT_EQ(g_strSaveGamePath, path);
}

TEST(UserSettings, ValuesOutsideTheirRangesAreHeldToItWithALogLine) {
  const struct {
    const char* name;
    int* setting;
    std::uint32_t stored;
    int read;
  } cases[] = {
      {"Low Details", &g_fLowDetails, 0xfffffffbu, 1},  // -5
      {"Low Details", &g_fLowDetails, 2, 1},
      {"Low Details", &g_fLowDetails, 1, 1},
      {"FX Volume", &g_nFxVolume, 0x80000000u, 10},
      {"Left", &g_nJoyLeft, 37, 0},  // no such joystick input: none
      {"Punch", &g_nJoyPunch, 0xffffffffu, 0},
      {"Up", &g_nJoyUp, 36, 36},
  };
  for (const auto& c : cases) {
    SetNumber(c.name, c.stored);
    ReadUserSettings();
    EXPECT_EQ(*c.setting, c.read) << c.name << " " << c.stored;
    const bool outside = static_cast<int>(c.stored) != c.read;
    char line[160];
    std::snprintf(line, sizeof line, "registry: \"%s\" = %u is outside", c.name, static_cast<unsigned>(c.stored));
    EXPECT_EQ(shelltest::LogContains(line), outside) << line;
    Remove(c.name);
  }
}

// A value of another kind reads as the setting's start value, and is written over only
// when the player changes the setting.
TEST(UserSettings, AValueOfAnotherKindIsTheStartValueUntilThePlayerChangesIt) {
  game_key::SetText("Music Volume", "5");
  game_key::SetText("Low Details", "yes");
  g_nMusicVolume = g_fLowDetails = 9;
  ReadUserSettings();
  EXPECT_EQ(g_nMusicVolume, 5);
  EXPECT_EQ(g_fLowDetails, 0);
  EXPECT_TRUE(shelltest::LogContains("registry: \"Music Volume\" = sz:\"5\" is no number of 0..10; 5 is taken"));
  g_fLowDetails = 1;  // changed in the options
  WriteUserSettings();
  EXPECT_NE(testing_support::ReadFile(plat::RegistryFile()).find("\"Music Volume\"=sz:\"5\"\n"), std::string::npos);
  EXPECT_EQ(Number("Low Details"), 1u);
  Remove("Music Volume");
  Remove("Low Details");
}

// Two lines for the music volume, spelt in two cases: the last is the setting; both stay
// through a run that leaves the setting alone, and give way to one line when it changes.
TEST(UserSettings, TwoLinesForOneSettingStayUntilThePlayerChangesIt) {
  const std::string file = plat::RegistryFile();
  const std::string before = testing_support::ReadFile(file);
  const std::string first = "\"Music Volume\"=dword:2\n", last = "\"music volume\"=dword:9\n";
  testing_support::WriteFile(file, std::string("zembra-registry 1\n[HKEY_CURRENT_USER\\") + kGameRegistryKey + "]\n" +
                                       first + last + "\"FX Volume\"=dword:3\n\"Low Details\"=dword:0\n");
  ReadUserSettings();
  EXPECT_EQ(g_nMusicVolume, 9);
  WriteUserSettings();
  std::string text = testing_support::ReadFile(file);
  EXPECT_NE(text.find(first + last), std::string::npos) << text;
  g_nMusicVolume = 4;  // changed in the options
  WriteUserSettings();
  text = testing_support::ReadFile(file);
  EXPECT_NE(text.find("\"Music Volume\"=dword:4\n"), std::string::npos) << text;
  EXPECT_EQ(text.find(first), std::string::npos) << text;
  EXPECT_EQ(text.find(last), std::string::npos) << text;
  testing_support::WriteFile(file, before);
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
