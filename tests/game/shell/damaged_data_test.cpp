// Damaged game data as the player meets it: a level that cannot be read sends the game back
// to the map with a message, huge idle weights in "Kezo.ini" are bounded, each smaller
// fault (text files, "Mapa.ini", a mask without frames, a setting out of range) is one log
// line, and a setting of another kind keeps the player's line. The damaged items come in a
// volume mounted after the sample data's, whose items win. (Items the game cannot run
// without: program_test.)
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/globals.h"
#include "frontend/map.h"
#include "game_key.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "platform/registry.h"
#include "scenario.h"
#include "shell/kezo_main.h"
#include "test_support.h"
#include "../sample_data_with.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;
using sample_data::DataWith;
using sample_data::Staged;

std::string Random(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  return s;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The log written from here on.
class LogSince {
 public:
  LogSince() : m_from(ReadFile(qelGetLogName()).size()) {}
  std::string Text() const { return ReadFile(qelGetLogName()).substr(m_from); }
  // The lines holding text (and, when given, also also).
  int Lines(const std::string& text, const std::string& also = "") const {
    int count = 0;
    const std::string log = Text();
    std::size_t start = 0;
    while (start < log.size()) {
      std::size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(start, end - start);
      if (line.find(text) != std::string::npos && (also.empty() || line.find(also) != std::string::npos)) ++count;
      start = end + 1;
    }
    return count;
  }

 private:
  std::size_t m_from;
};

TEST(DamagedData, ALevelThatCannotBeReadSendsThePlayerBackToTheMapWithAMessage) {
  const std::string level = Staged("LA01.lvl");
  ASSERT_GT(level.size(), 28u);
  std::string badMagic = level, tooManyRecords = level;
  badMagic[0] = 'X';
  for (int i = 24; i < 28; ++i) tooManyRecords[static_cast<std::size_t>(i)] = '\x7f';
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"bad magic", badMagic},
               {"record count out of range", tooManyRecords},
               {"cut short", level.substr(0, level.size() / 2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataWith data({{"LA01.lvl", c.bytes}});
    const LogSince log;
    scenario::Game game;
    ASSERT_TRUE(game.Start("LA01", data.Folder()));
    game.Run(2);
    const scenario::State s = game.Read();
    EXPECT_EQ(s.mode, scenario::Mode::Map);
    EXPECT_EQ(s.level, "MAPMAIN");
    EXPECT_EQ(g_lpMap->m_nCurrentEntry, 0);
    EXPECT_EQ(log.Lines("message to the player: The level LA01 is damaged"), 1);
    EXPECT_EQ(log.Lines("CKezoApp::LoadLevel: level LA01 has no object records"), 0);  // one report is enough
    EXPECT_EQ(game.Close(), 0);
  }
}

TEST(DamagedData, TheLargestIdleWeightsAreBoundedWithOneLineEach) {
  std::string kezo = Staged("Kezo.ini");
  for (const char* side : {"[Kezo.Fazy.Stania.Czestosc.L]", "[Kezo.Fazy.Stania.Czestosc.R]"})
    kezo = Replaced(kezo, std::string(side) + "\n0=1\n1=6\n2=1",
                    std::string(side) + "\n0=2147483647\n1=2147483647\n2=2147483647");
  ASSERT_NE(kezo.find("0=2147483647"), std::string::npos);
  DataWith data({{"Kezo.ini", kezo}});
  const LogSince log;
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01", data.Folder()));
  game.Run(5);
  ASSERT_TRUE(g_lpKezo);
  // One table entry per unit of weight: three phases of the bound 1000.
  EXPECT_EQ(g_lpKezo->tabIdleL.GetSize(), 3000u);
  EXPECT_EQ(g_lpKezo->tabIdleR.GetSize(), 3000u);
  EXPECT_GE(log.Lines("Kezo.ini: [Kezo.Fazy.Stania.Czestosc.L] 0 = 2147483647 is outside 1..1000; 1000 is taken"), 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(DamagedData, EachSmallerFaultIsOneLogLine) {
  const std::string noMask =
      Replaced(Replaced(Staged("Kezo.ini"), "=sprPunchRC", "=sprNoSuchMask"), "=sprPunch2RC", "=sprNoSuchMask");
  const struct {
    const char* what;
    std::map<std::string, std::string> items;
    std::uint32_t lowDetails;  // the registry's "Low Details"
    const char* level;
    const char* script;
    const char* line;
    const char* also;  // a second text of the same line ("" none)
  } cases[] = {
      {"Banners of random bytes", {{"Banners", Random(400, 1)}}, 0, "", "0-9:", "the text file Banners is damaged", ""},
      {"Banners cut short", {{"Banners", "#Welcome#Hello#\n#Level"}}, 0, "", "0-9:",
       "the text file Banners is damaged (it ends before", ""},
      {"LettersCode without its end mark", {{"LettersCode", "ABCDEFGH"}}, 0, "", "0-9:",
       "the text file LettersCode is damaged", ""},
      {"Fonts.ini of random bytes", {{"Fonts.ini", Random(300, 2)}}, 0, "", "0-9:", "Fonts.ini has no [Fonts] Width",
       ""},
      {"Mapa.ini of random bytes", {{"Mapa.ini", Random(500, 3)}}, 0, "", "0-9:",
       "Mapa.ini: [Mapa.Lista] lists no map entry", ""},
      {"a mask without frames, 300 ticks of punches", {{"Kezo.ini", noMask}}, 0, "LA01", "0-299: punch",
       "the attack mask sprNoSuchMask has no frames", ""},
      {"\"Low Details\" = -5", {}, 0xfffffffbu, "", "0-9:",
       "registry: \"Low Details\" = 4294967291 is outside 0..1; 1 is taken", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataWith data(c.items);
    game_key::SetNumber("Low Details", c.lowDetails);
    const LogSince log;
    scenario::Game game;
    ASSERT_TRUE(game.Start(c.level, data.Folder()));
    game.Play(scenario::Script(c.script));
    EXPECT_EQ(log.Lines(c.line, c.also), 1);
    EXPECT_EQ(log.Lines("Expression:    mask->phases>0"), 0);  // damaged data is no failed check
    EXPECT_EQ(game.Close(), 0);
    // What the game writes back is in its range.
    if (c.lowDetails) {
      EXPECT_EQ(game_key::Number("Low Details"), 1u);
    }
  }
  game_key::SetNumber("Low Details", 0);
}

// Replaces the game key's line of a value by the player's own line, as an editor would.
void WriteSettingLine(const char* name, const std::string& line) {
  game_key::SetNumber(name, 1);
  const std::string file = plat::RegistryFile();
  const std::string text =
      Replaced(ReadFile(file), "\"" + std::string(name) + "\"=dword:1\n", line + "\n");
  WriteFile(file + ".edit", text);
  std::filesystem::rename(file + ".edit", file);
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A setting the player wrote as something else than a number is read as its start value
// with one log line naming it as written, and its line is the same after the game ran and
// wrote its settings back.
TEST(DamagedData, ASettingOfAnotherKindIsReadAsItsStartValueAndThePlayersLineKept) {
  const std::string music = "\"Music Volume\"=";
  const struct {
    const char* what;
    std::string line;
    std::string logged;
  } cases[] = {
      {"a text", music + "sz:\"5\"", "\"Music Volume\" = sz:\"5\" is no number of 0..10; 5 is taken"},
      {"a dword of one byte", music + "hex(4):ff", "\"Music Volume\" = hex(4):ff is no number"},
      {"a text of 2 MB", music + "sz:\"" + std::string(2 << 20, '7') + "\"",
       "\"Music Volume\" = sz:\"" + std::string(36, '7') + "... (2097153 bytes) is no number"},
      {"letters", music + "dword:abc", "\"Music Volume\" = dword:abc is no number"},
      {"nothing", music + "dword:", "\"Music Volume\" = dword: is no number"},
      {"a trailing letter", music + "dword:1x", "\"Music Volume\" = dword:1x is no number"},
      {"negative", music + "dword:-5", "\"Music Volume\" = dword:-5 is no number"},
      {"past 64 bits", music + "dword:99999999999999999999999",
       "\"Music Volume\" = dword:99999999999999999999999 is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettingLine("Music Volume", c.line);
    const LogSince log;
    scenario::Game game;
    ASSERT_TRUE(game.Start(""));
    game.Run(3);
    EXPECT_EQ(g_nMusicVolume, 5);
    EXPECT_EQ(game.Close(), 0);
    EXPECT_EQ(log.Lines(c.logged), 1);
    const std::string text = ReadFile(plat::RegistryFile());
    EXPECT_EQ(Count(text, music), 1);
    EXPECT_EQ(Count(text, c.line + "\n"), 1);
  }
  game_key::Remove("Music Volume");
}

}  // namespace
