// The hero without the game: the packed persistent word of the save slots, the checks on a
// saved word, and the lists of "Kezo.ini" (their bound, long names, the weighted idle table,
// the attack variants that the right mask list ends) and its tuning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "platform/files.h"
#include "vidrane/sample.h"
#include "vidrane/sprite.h"

namespace {

TEST(HeroState, PersistentWordRoundTrips) {
  CKezo hero;
  hero.nCoins = 42;
  hero.nHearts = 3;
  hero.nHeartBank = 5;
  hero.fSword = 1;
  const unsigned int word = hero.GetPersistentState();
  EXPECT_EQ(word, (42u << 24) | (3u << 16) | (5u << 8) | 1u);
  hero.fSword = 0;
  EXPECT_EQ(hero.GetPersistentState() & 0xFFu, 0u);

  CKezo loaded;
  loaded.SetPersistentState(word);
  EXPECT_EQ(loaded.nCoins, 42);
  EXPECT_EQ(loaded.nCoinsUnits, 2);
  EXPECT_EQ(loaded.nCoinsTens, 4);
  EXPECT_EQ(loaded.nHearts, 3);
  EXPECT_EQ(loaded.nHeartBank, 5);
  EXPECT_EQ(loaded.fSword, 1);
  EXPECT_EQ(loaded.GetPersistentState(), word);
  // A low byte other than 1 leaves the sword as it is.
  for (unsigned int low : {0u, 3u}) {
    CKezo keeps;
    keeps.SetPersistentState((word & ~0xFFu) | low);
    EXPECT_EQ(keeps.fSword, 0);
  }
}

TEST(HeroState, SavedWordOutOfRangeIsKeptWithinTheCounters) {
  struct Case {
    unsigned coins, hearts, bank;
    int wantCoins, wantHearts, wantBank;
  };
  const Case cases[] = {
      {255, 3, 3, 99, 3, 3},    // coins index a ten-frame digit sprite
      {10, 9, 4, 10, 4, 4},     // hearts above the bank
      {0, 200, 250, 0, CKezo::kHeartBankMax, CKezo::kHeartBankMax},
      {99, 0, 0, 99, 0, 0},
  };
  for (const Case& c : cases) {
    CKezo hero;
    hero.SetPersistentState((c.coins << 24) | (c.hearts << 16) | (c.bank << 8));
    EXPECT_EQ(hero.nCoins, c.wantCoins) << c.coins;
    EXPECT_EQ(hero.nCoinsTens, c.wantCoins / 10);
    EXPECT_EQ(hero.nCoinsUnits, c.wantCoins % 10);
    EXPECT_EQ(hero.nHearts, c.wantHearts) << c.hearts;
    EXPECT_EQ(hero.nHeartBank, c.wantBank) << c.bank;
  }
}

// A folder of its own holding the given "Kezo.ini", current while it lives.
class IniFolder {
 public:
  explicit IniFolder(const std::string& text) {
    m_old = plat::CurrentFolder();
    m_dir = std::filesystem::temp_directory_path() / ("hero_ini_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    std::ofstream(m_dir / "Kezo.ini") << text;
    plat::ChangeFolder(m_dir.string());
  }
  ~IniFolder() {
    plat::ChangeFolder(m_old);
    std::filesystem::remove_all(m_dir);
  }

 private:
  std::string m_old;
  std::filesystem::path m_dir;
};

std::string Section(const std::string& name, int entries, const std::string& value) {
  std::string s = "[" + name + "]\n";
  for (int i = 0; i < entries; ++i) s += std::to_string(i) + "=" + value + std::to_string(i) + "\n";
  return s;
}

TEST(HeroState, ListsStopAtTenEntriesAndTakeLongNames) {
  const std::string longName(40, 'n');
  std::string ini = Section("Kezo.Fazy.Stania.Sprity.L", 12, longName) +
                    Section("Kezo.Fazy.Stania.Sprity.R", 3, "sprIdleR") +
                    Section("Kezo.Fazy.Stania.Sample", 11, "KezoIdle") + Section("Kezo.Sample.Jump", 14, "KezoJump") +
                    Section("Kezo.Sample.JJ", 1, "KezoJJ") + Section("Kezo.Sample.Punch", 10, "KezoPunch") +
                    Section("Kezo.Sprite.Punch.L", 5, "pl") + Section("Kezo.Sprite.PunchCollision.L", 5, "ml") +
                    Section("Kezo.Sprite.Punch.R", 5, "pr") + Section("Kezo.Sprite.PunchCollision.R", 2, "mr") +
                    Section("Kezo.Sprite.JumpPunchCollision.R", 11, "jr");
  ini += "[Kezo.Fazy.Stania.Czestosc.L]\n";
  for (int i = 0; i < 12; ++i) ini += std::to_string(i) + "=1\n";
  ini += "[Kezo.Fazy.Stania.Czestosc.R]\n0=3\n1=1\n2=2\n";
  IniFolder folder(ini);
  CKezo hero;
  hero.Init(nullptr, 10.0, 20.0);
  EXPECT_EQ(hero.nSumaL, CKezo::kListMax);
  ASSERT_NE(hero.lpIdleL[9], nullptr);
  EXPECT_EQ(std::string(hero.lpIdleL[9]->name), longName + "9");
  EXPECT_EQ(hero.nIdleSamples, CKezo::kListMax);
  EXPECT_EQ(hero.nJumpSounds, CKezo::kListMax);
  EXPECT_EQ(hero.nPunchSounds, CKezo::kListMax);
  EXPECT_EQ(hero.nJJSounds, 1);
  ASSERT_EQ(static_cast<int>(hero.tabIdleL.GetSize()), CKezo::kListMax);
  // Frequencies 3, 1, 2 give the table 0, 0, 0, 1, 2, 2.
  EXPECT_EQ(hero.nSumaR, 3);
  const int expected[] = {0, 0, 0, 1, 2, 2};
  ASSERT_EQ(hero.tabIdleR.GetSize(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(hero.tabIdleR[i], expected[i]);
  // The right mask list ends the standing punch variants; a longer list stops at ten.
  EXPECT_EQ(hero.nPunchSprites, 2);
  EXPECT_EQ(hero.nJumpPunchSprites, CKezo::kListMax);
  EXPECT_EQ(hero.nCrouchPunchSprites, 0);
  EXPECT_EQ(hero.lpBodySprite, hero.Fixed(kSprStoiR));
  EXPECT_EQ(hero.fFacingLeft, 0);
  EXPECT_EQ(hero.dRespawnX, 10.0);
  EXPECT_EQ(hero.dStartY, 20.0);
}

TEST(HeroState, ResetReadsTheTuningWithInertiaAsFactorsOfTheSpeeds) {
  qelCIni ini('.', '=', '[', ']');
  const std::string text =
      "[Kezo.Ruch.Ground]\nSpeed=3\nJumpSpeed=3\nGravity=4\nJumpPower=24\nVertBreaks=0.5\nBreaks=0.9\n"
      "JumpRange=2.6\nInertion=2\nJumpInertion=2\nReJumpPower=14\nyGlideVect=1.2\nVertPunchVect=2\n"
      "[Kezo.Ruch.Water]\nSpeed=2\nJumpSpeed=4\nGravity=2\nJumpPower=12\nVertBreaks=0.6\nBreaks=0.8\n"
      "JumpRange=1.5\nInertion=4\nJumpInertion=3\n[Kezo.Ruch.Swamp]\nSwampBreaks=3\nSwampJumpPower=14\n"
      "[Kezo.Shadow]\nShadowSize=80\n";
  ASSERT_TRUE(ini.OpenFromMemory("Kezo.ini", text.data(), static_cast<DWORD>(text.size())));
  CKezo hero;
  hero.Reset(&ini);
  EXPECT_EQ(hero.dGroundInertion, 6.0);
  EXPECT_EQ(hero.dInertion, 6.0);
  EXPECT_EQ(hero.dGroundJumpInertion, 6.0);
  EXPECT_EQ(hero.dWaterInertion, 8.0);
  EXPECT_EQ(hero.MyShadowSize, 80);
  EXPECT_EQ(hero.nHearts, 3);
  EXPECT_EQ(hero.fActive, 1);
  // In water the reset takes the water set and then leaves the water.
  hero.fInWater = 1;
  hero.Reset(&ini);
  EXPECT_EQ(hero.dSpeed, 2.0);
  EXPECT_EQ(hero.fInWater, 0);
  hero.Reset(nullptr);
  EXPECT_EQ(hero.MyShadowSize, 50);
  EXPECT_EQ(hero.dSpeed, 2.0) << "a reset without the ini keeps the tuning";
}

}  // namespace
