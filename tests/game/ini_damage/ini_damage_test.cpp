// Every ini file the game reads, with each of its numbers replaced by one damaged value
// (huge, negative, not a number, text), played as the player meets it: LA01 for 300 ticks of
// walking, jumping and punching (and the main map for the files the map reads). The game
// never crashes or hangs, and asks the player about the damage in at most a few boxes. The
// damaged file comes in a volume mounted after the sample data's, whose items it replaces.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>

#include "../sample_data_with.h"
#include "ini_damage_support.h"
#include "scenario.h"
#include "test_support.h"

namespace {

using ini_damage::WithNumbersReplaced;
using sample_data::DataWith;
using sample_data::Staged;

// Every ini file the game reads; those the map reads are played on the main map as well.
struct IniFile {
  const char* name;
  bool onTheMap;
};
void PrintTo(const IniFile& file, std::ostream* os) { *os << file.name; }

constexpr IniFile kFiles[] = {
    {"Kezo.ini", false},   {"PowerUp.ini", true},       {"Stwory.ini", false},      {"Nut.ini", false},
    {"Rotator.ini", false}, {"Board.ini", false},       {"Shadow.ini", false},      {"FoodIndicator.ini", false},
    {"Fonts.ini", false},  {"SpritesInfo.ini", false}, {"Intro.ini", false},       {"Outro.ini", false},
    {"Mapa.ini", true},
};

constexpr const char* kValues[] = {"1e308", "2147483647", "-2147483649", "-1e308", "nan", "abc"};

// Walks, jumps, punches and turns back: the hero's moves, sweeps and shadow all run.
constexpr const char* kPlay =
    "0-59: right\n60-99: right jump\n100-139: left\n140-169: jump\n170-219: right punch\n"
    "220-259: down punch\n260-299: left jump\n";

// The boxes a damaged file may raise: the player is told, not flooded.
constexpr std::size_t kMaxBoxes = 3;

class IniDamage : public testing::TestWithParam<std::tuple<IniFile, const char*>> {};

TEST_P(IniDamage, PlaysWithoutCrashHangOrFloodOfBoxes) {
  const auto& [file, value] = GetParam();
  int replaced = 0;
  const std::string damaged = WithNumbersReplaced(Staged(file.name), value, &replaced);
  DataWith data({{file.name, damaged}});
  for (const char* level : {"LA01", "MAPMAIN"}) {
    if (std::string(level) == "MAPMAIN" && !file.onTheMap) continue;
    SCOPED_TRACE(level);
    scenario::Game game;
    // A file the game cannot start without may keep it from starting, with its message.
    if (!game.Start(level, data.Folder())) {
      EXPECT_LE(game.Boxes().size(), 1u);
      continue;
    }
    game.Play(scenario::Script(kPlay));
    EXPECT_TRUE(game.Running());
    std::string texts;
    for (const scenario::Box& box : game.Boxes()) texts += box.text.substr(0, 200) + "\n---\n";
    EXPECT_LE(game.Boxes().size(), kMaxBoxes) << replaced << " numbers replaced; the boxes:\n" << texts;
    EXPECT_EQ(game.Close(), 0);
  }
}

std::string CaseName(const testing::TestParamInfo<IniDamage::ParamType>& info) {
  std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, IniDamage, testing::Combine(testing::ValuesIn(kFiles), testing::ValuesIn(kValues)),
                         CaseName);

// The damage the replacement makes is the damage meant: numbers after "=" go, and keys,
// names, lists and comments stay.
TEST(IniDamageReplacement, ReplacesNumbersAndNothingElse) {
  int replaced = 0;
  EXPECT_EQ(WithNumbersReplaced("[S]\nSpeed=3.5\n0=sprStoi\nx = -2 ; left\nName=4:0\nHex=0x1F\n", "abc", &replaced),
            "[S]\nSpeed=abc\n0=sprStoi\nx =abc ; left\nName=4:0\nHex=abc\n");
  EXPECT_EQ(replaced, 3);
}

}  // namespace
