/*
 * Starts a game in the menu with the slot files gone, drives it tick by tick and reads back what
 * it shows. The state comes from the program's globals (menu, map, display list) rather than from
 * the game object, so a game has to be running before the helpers that step or look are called.
 */
#include "menu_test_support.h"

#include "base/globals.h"
#include "base/list_entries.h"
#include "base/the_game.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_folder.h"
#include "frontend/save_slot_names.h"
#include "frontend/save_slot_parts.h"
#include "vidrane/level.h"

namespace menu_test {

void RemoveSlotFiles() {
  const std::string folder = frontend::SaveFolderFromRegistry();
  for (int slot = 1; slot <= frontend::kSlotCount; ++slot) {
    frontend::RemoveFileIfThere(frontend::SlotFilePath(folder, slot));
    frontend::RemoveFileIfThere(frontend::SlotFilePath(folder, slot) + ".bak");
  }
}

bool StartInTheMenu(scenario::Game& game) {
  RemoveSlotFiles();
  return game.Start("") && g_lpMenu && g_fMenuMode;
}

void Step(scenario::Game& game, int ticks) {
  for (int t = 0; t < ticks; ++t) {
    game.Run(1);
    game.Frame();
  }
}

void Press(scenario::Game& game, const std::string& key) {
  game.Play(scenario::Script("0: " + key));
  game.Frame();
  Step(game, 1);
}

bool FinishSlide(scenario::Game& game) {
  // The cap of 200 ticks turns a slide that never ends into a false result instead of a hang.
  for (int t = 0; t < 200 && g_lpMenu && g_lpMenu->m_fSliding; ++t) Step(game, 1);
  return g_lpMenu && !g_lpMenu->m_fSliding;
}

int MainMapObject(const char* type, int x, int y) {
  Level& main = *g_lpMap->MapLevel(0);
  // The search begins at 1, which leaves 0 free to mean that nothing matched.
  for (int n = 1; n < main.size; ++n)
    if (main[n].type_number() == main.typenum(type) && main[n].x == x && main[n].y == y) return n;
  return 0;
}

std::vector<int> FramesShown(scenario::Game& game, const Sprite* sprite) {
  // Emptied first, so that the entries read below come from this one tick.
  CTheGame::ClearDisplayList();
  game.Run(1);
  std::vector<int> frames;
  for (int i = 0; i < CTheGame::nIloscDisplay; ++i)
    if (CTheGame::tabDisplay[i].WskNaSpr == sprite) frames.push_back(CTheGame::tabDisplay[i].nFrame);
  game.Frame();
  return frames;
}

}  // namespace menu_test
