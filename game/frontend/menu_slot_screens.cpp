// The save-slot screens of the menu: the new-game list, the confirmation before a used slot
// is overwritten, and the load-game list, each showing every slot's progress in digits.
#include "base/globals.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "shell/frame_draw.h"
#include "vidrane/sprite.h"

namespace {

constexpr const char* kUnits[] = {"MenuSprGameA", "MenuSprGameB", "MenuSprGameC"};
constexpr const char* kTens[] = {"MenuSprGame10A", "MenuSprGame10B", "MenuSprGame10C"};
constexpr int kBackItem = 3;

void Unknown() { qelCHECK_TEXT(false, "m_nSelected", "CMenuKezo::NewGame ERROR!!!!!!!!", qelMsgAssertionFailed); }

}  // namespace

// loadList: a slot is lit only when it is used, and the digits' place follows the lit
// picture of the selected slot. highlightSlot: the selected slot, -1 for none.
void CMenuKezo::DrawSlotNumbers(bool loadList, int highlightSlot) const {
  for (int s = 0; s < frontend::kSlotCount; ++s) {
    const int progress = m_lpSlots->Progress(s + 1);
    const int h = (s == highlightSlot && (!loadList || m_lpSlots->IsUsed(s + 1))) ? 1 : 0;
    const int hPlace = loadList ? (s == highlightSlot ? 1 : 0) : h;
    Sprite* units = MenuSprite(kUnits[s]);
    const Frame* placed = units->frame_at(2 * (progress % 10) + hPlace);
    const double px = x + 160 - (placed ? placed->right : 0);
    Show(units, 2 * (progress % 10) + h, px, y);
    Show(MenuSprite(kTens[s]), 2 * (progress / 10) + h, px, y);
  }
}

void CMenuKezo::ChooseSlot(int slot) {
  if (g_lpMap) g_lpMap->m_strSlotPath = m_lpSlots->WorkingBasePath(slot + 1);
}

void CMenuKezo::StartGameFromList(Cmanager* second) {
  const MenuScreen list = m_eScreen;
  ClearStates();
  g_fTransitionDone = 0;
  g_fTransitionRequest = 1;
  if (g_lpKezo) g_lpKezo->Reset(nullptr);
  DrawItems(second, false);
  DrawDecoration(list, true);
  g_fNewGameRequest = 1;
  m_nRememberedMusic = -1;
}

int CMenuKezo::NewGame(Cmanager* second) {
  if (!Slide(ScreenNewGame)) {
    HandleItems();
    if (m_fKeyFire) {
      if (m_nSelected >= 0 && m_nSelected < frontend::kSlotCount) {
        ChooseSlot(m_nSelected);
        if (!m_lpSlots->IsUsed(m_nSelected + 1)) {
          StartGameFromList(second);
          return 0;
        }
        GoTo(ScreenNewGameConfirm, "MenuSprNewGameConf");
      } else if (m_nSelected == kBackItem) {
        GoTo(ScreenMain, "MenuSprMain", 0);
      } else {
        Unknown();
      }
      m_fKeyFire = 0;
    }
  }
  DrawItems(second);
  if (m_eShown == ScreenNewGame) DrawDecoration(ScreenNewGame, true);
  return 0;
}

int CMenuKezo::NewGameConfirm(Cmanager* second) {
  if (!Slide(ScreenNewGameConfirm)) {
    HandleItems();
    if (m_fKeyFire) {
      switch (m_nSelected) {
        case 0: StartGameFromList(second); return 0;
        case 1: GoTo(ScreenNewGame, "MenuSprSelectGame", 0); break;
        default: Unknown(); break;
      }
      m_fKeyFire = 0;
    }
  }
  DrawItems(second);
  if (m_eShown == ScreenNewGameConfirm) DrawDecoration(ScreenNewGameConfirm, true);
  return 0;
}

int CMenuKezo::MenuLoadGame(Cmanager* second) {
  unsigned emptySlots = 0;
  for (int s = 0; s < frontend::kSlotCount; ++s)
    if (!m_lpSlots->IsUsed(s + 1)) emptySlots |= 1u << s;
  if (!Slide(ScreenLoadGame)) {
    HandleItems();
    if (m_fKeyFire) {
      if (m_nSelected >= 0 && m_nSelected < frontend::kSlotCount) {
        if (m_lpSlots->IsUsed(m_nSelected + 1)) {
          ChooseSlot(m_nSelected);
          DrawItems(second, true, emptySlots);
          DrawDecoration(ScreenLoadGame, true);
          g_fLoadGameRequest = 1;
          m_nRememberedMusic = -1;
          g_fTransitionRequest = 1;
          m_fKeyFire = 0;
          return 0;
        }
        // An empty slot has nothing to load: the fire is dropped.
      } else if (m_nSelected == kBackItem) {
        GoTo(ScreenMain, "MenuSprMain", 0);
      } else {
        Unknown();
      }
      m_fKeyFire = 0;
    }
  }
  DrawItems(second, true, emptySlots);
  if (m_eShown == ScreenLoadGame) DrawDecoration(ScreenLoadGame, true);
  return 0;
}
