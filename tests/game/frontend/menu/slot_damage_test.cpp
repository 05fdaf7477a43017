// A slot file that cannot be read shows as damaged on both slot lists, cannot be loaded, and
// a new game in it sets the file aside first; a game whose progress cannot be saved is never
// played on without the player being told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/globals.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_folder.h"
#include "frontend/save_slot_names.h"
#include "frontend/save_slot_parts.h"
#include "korvel_Diag.h"
#include "menu_test_support.h"
#include "test_support.h"
#include "texts/banners.h"
#include "texts/draw_texts.h"

namespace {

using menu_test::FinishSlide;
using menu_test::FramesShown;
using menu_test::Press;
using testing_support::ReadFile;
using testing_support::WriteFile;

std::string SlotOne() { return frontend::SlotFilePath(frontend::SaveFolderFromRegistry(), 1); }

// The game in its main menu with slot 1's file as given (none when empty) and the first
// item selected.
bool StartWithSlotOne(scenario::Game& game, const std::string& bytes) {
  menu_test::RemoveSlotFiles();
  std::error_code ec;
  std::filesystem::create_directories(frontend::SaveFolderFromRegistry(), ec);
  if (!bytes.empty()) WriteFile(SlotOne(), bytes);
  if (!game.Start("") || !g_lpMenu || !g_fMenuMode) return false;
  for (int i = 0; i < 5 && g_lpMenu->m_nSelected != 0; ++i) Press(game, "up");
  return g_lpMenu->m_nSelected == 0;
}

// The main menu's item (0 new game, 1 load game), its slide to the slot list included.
void OpenList(scenario::Game& game, int item) {
  for (int i = 0; i < item; ++i) Press(game, "down");
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
}

// The font frames of the banner text that marks a damaged slot.
std::vector<int> DamagedFrames() {
  std::vector<int> frames;
  for (char c : g_lpBanners->Text("SlotDamaged")) frames.push_back(g_lpDrawTexts->FrameOf(c));
  return frames;
}

// Slot 1's file as a game closed on the map leaves it, with one byte flipped.
std::string FlippedSlotFile() {
  {
    scenario::Game game;
    if (!StartWithSlotOne(game, "")) return "";
    OpenList(game, 0);
    Press(game, "space");  // a new game in slot 1
    game.Close();
  }
  std::string bytes = ReadFile(SlotOne());
  if (!bytes.empty()) bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
  return bytes;
}

TEST(DamagedSlot, ShowsAsDamagedCannotBeLoadedAndANewGameInItKeepsTheFileAside) {
  std::string random(3000, '\0');
  unsigned seed = 7;
  for (char& c : random) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"random bytes", random}, {"one byte flipped", FlippedSlotFile()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    scenario::Game game;
    ASSERT_TRUE(StartWithSlotOne(game, c.bytes));
    CMenuKezo& menu = *g_lpMenu;
    ASSERT_TRUE(menu.Slots().IsUnreadable(1));
    // The load list: the text in place of the digits, the item unlit, fire does nothing.
    OpenList(game, 1);
    ASSERT_EQ(menu.m_eScreen, ScreenLoadGame);
    EXPECT_EQ(FramesShown(game, g_lpDrawTexts->Font()), DamagedFrames());
    EXPECT_TRUE(FramesShown(game, menu.MenuSprite("MenuSprGameA")).empty());
    EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprSelectGame")), (std::vector<int>{0, 2, 4, 6}));
    Press(game, "space");
    menu_test::Step(game, 2);
    EXPECT_EQ(menu.m_eScreen, ScreenLoadGame);
    EXPECT_EQ(g_fMenuMode, 1);
    // Back, and the new-game list: the same text; the slot asks before a new game.
    Press(game, "up");  // back, over the wrap
    Press(game, "space");
    ASSERT_TRUE(FinishSlide(game));
    ASSERT_EQ(menu.m_eScreen, ScreenMain);
    OpenList(game, 0);
    ASSERT_EQ(menu.m_eScreen, ScreenNewGame);
    EXPECT_EQ(FramesShown(game, g_lpDrawTexts->Font()), DamagedFrames());
    Press(game, "space");
    ASSERT_TRUE(FinishSlide(game));
    ASSERT_EQ(menu.m_eScreen, ScreenNewGameConfirm);
    Press(game, "up");
    Press(game, "space");  // yes
    ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
    EXPECT_EQ(ReadFile(SlotOne() + ".bak"), c.bytes);
    EXPECT_FALSE(menu.Slots().IsUnreadable(1));
    EXPECT_EQ(game.Close(), 0);
    // The new game was saved over the damaged file (each build is read back first).
    const std::string saved = ReadFile(SlotOne());
    EXPECT_FALSE(saved.empty());
    EXPECT_NE(saved, c.bytes);
  }
}

// The log written since it was made.
class LogFrom {
 public:
  LogFrom() : m_from(ReadFile(qelGetLogName()).size()) {}
  bool Holds(const std::string& text) const {
    return ReadFile(qelGetLogName()).find(text, m_from) != std::string::npos;
  }

 private:
  std::size_t m_from;
};

TEST(DamagedSlot, ANewGameWhoseSavesWillBeRefusedTellsThePlayer) {
  scenario::Game game;
  ASSERT_TRUE(StartWithSlotOne(game, "no slot at all"));
  // The damaged file cannot be set aside: a folder stands where its copy would go.
  std::filesystem::create_directories(SlotOne() + ".bak/in-the-way");
  const LogFrom log;
  OpenList(game, 0);
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  Press(game, "up");
  Press(game, "space");
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_TRUE(log.Holds("message to the player: The damaged saved game " + SlotOne() + " cannot be set aside"));
  EXPECT_EQ(ReadFile(SlotOne()), "no slot at all");
  EXPECT_EQ(game.Close(), 0);
  std::filesystem::remove_all(SlotOne() + ".bak");
}

TEST(DamagedSlot, ProgressThatCannotBeSavedIsToldToThePlayer) {
  scenario::Game game;
  ASSERT_TRUE(StartWithSlotOne(game, ""));
  OpenList(game, 0);
  Press(game, "space");  // a new game in slot 1
  ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
  // The new slot file cannot be built: a folder holds its temporary name.
  std::filesystem::create_directories(SlotOne() + ".new/in-the-way");
  const LogFrom log;
  g_lpMenu->SavePack(1);  // as the map saves after a level
  EXPECT_TRUE(log.Holds("message to the player: Your progress could not be saved in " + SlotOne()));
  EXPECT_EQ(game.Close(), 0);
  std::filesystem::remove_all(SlotOne() + ".new");
}

}  // namespace
