// The save-slot screens of the menu: the new-game list, the confirmation before a used slot
// is overwritten, and the load-game list, each showing every slot's progress in digits, or
// that the slot's file is damaged.
#include <string>

#include "base/globals.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "shell/frame_draw.h"
#include "texts/banners.h"
#include "texts/draw_texts.h"
#include "vidrane/sprite.h"

namespace {

constexpr const char* kUnits[] = {"MenuSprGameA", "MenuSprGameB", "MenuSprGameC"};
constexpr const char* kTens[] = {"MenuSprGame10A", "MenuSprGame10B", "MenuSprGame10C"};
constexpr int kBackItem = 3;

void Unknown() { qelCHECK_TEXT(false, "m_nSelected", "CMenuKezo::NewGame ERROR!!!!!!!!", qelMsgAssertionFailed); }

}  // namespace

// A slot whose file could not be read shows the banner text "SlotDamaged" in the bitmap
// font where its digits would stand, ending at the same edge, in the digits' row.
void CMenuKezo::DrawSlotDamaged(int slot) const {
  const Sprite* font = g_lpDrawTexts ? g_lpDrawTexts->Font() : nullptr;
  const Frame* row = MenuSprite(kUnits[slot])->frame_at(0);
  if (!font || !row) return;
  const std::string text = g_lpBanners ? g_lpBanners->Text("SlotDamaged") : std::string("SlotDamaged");
  const int advance = g_lpDrawTexts->Width() > 0 ? g_lpDrawTexts->Width() : 1;
  const double left = x + 160 - advance * static_cast<double>(text.size());
  const double top = y + row->top + (row->bottom - row->top - font->bottom) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int frame = g_lpDrawTexts->FrameOf(text[i]);
    // The display list only draws the sprites it is given.
    if (font->frame_at(frame)) Show(const_cast<Sprite*>(font), frame, left + advance * static_cast<double>(i), top);
  }
}

// loadList: a slot is lit only when it is used, and the digits' place follows the lit
// picture of the selected slot. highlightSlot: the selected slot, -1 for none.
void CMenuKezo::DrawSlotNumbers(bool loadList, int highlightSlot) const {
  for (int s = 0; s < frontend::kSlotCount; ++s) {
    if (m_lpSlots->IsUnreadable(s + 1)) {
      DrawSlotDamaged(s);
      continue;
    }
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
        // A damaged slot is asked about too: a new game sets its file aside.
        if (!m_lpSlots->IsUsed(m_nSelected + 1) && !m_lpSlots->IsUnreadable(m_nSelected + 1)) {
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
  // A damaged slot holds nothing that can be loaded: it is shown and treated as empty.
  unsigned emptySlots = 0;
  for (int s = 0; s < frontend::kSlotCount; ++s)
    if (!m_lpSlots->IsUsed(s + 1) || m_lpSlots->IsUnreadable(s + 1)) emptySlots |= 1u << s;
  if (!Slide(ScreenLoadGame)) {
    HandleItems();
    if (m_fKeyFire) {
      if (m_nSelected >= 0 && m_nSelected < frontend::kSlotCount) {
        if (!(emptySlots & (1u << m_nSelected))) {
          ChooseSlot(m_nSelected);
          DrawItems(second, true, emptySlots);
          DrawDecoration(ScreenLoadGame, true);
          g_fLoadGameRequest = 1;
          m_nRememberedMusic = -1;
          g_fTransitionRequest = 1;
          m_fKeyFire = 0;
          return 0;
        }
        // An empty or damaged slot has nothing to load: the fire is dropped.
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
