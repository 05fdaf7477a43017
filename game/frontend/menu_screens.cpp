// The menu's own screens: main menu, leave-level menu, options, credits and the exit
// confirmation. Each handler slides when a slide runs, else takes the selection and acts on
// fire; then it draws its items and its decoration.
#include "base/globals.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "korvel_Diag.h"
#include "platform/window.h"
#include "shell/frame_draw.h"
#include "shell/kezo_main.h"
#include "sound/sound_ruler.h"
#include "vidrane/video.h"

namespace {

// Reached when the selection matches no case of a handler's switch. The handlers go on after it:
// the fire is cleared and the items are drawn as on any other frame.
void Unknown(const char* message) { qelCHECK_TEXT(false, "m_nSelected", message, qelMsgAssertionFailed); }

// The screen change that the next drawn frame performs before it serves a request.
void RaiseScreenChange() {
  g_fTransitionDone = 0;
  g_fTransitionRequest = 1;
}

// The volumes are kept in steps from 0 to 10 and handed over times ten, so step 7 becomes 70.0.
// The music volume is addressed to its own source, g_nMusicSource, while the effects pass -1
// there.
void ApplyEffectsVolume() { KezoSoundRuler::SetVolume(g_nFxVolume * 10.0, -1); }
void ApplyMusicVolume() { KezoSoundRuler::SetVolume(g_nMusicVolume * 10.0, g_nMusicSource); }

// The video setting and g_fLowDetails are each flipped from their own value, so they agree
// afterwards only if they agreed before. Code that sets one elsewhere has to set the other too.
void ToggleDetail() {
  Video::set_low_detail_level(Video::low_detail_level() ? 0 : 1);
  g_fLowDetails = g_fLowDetails ? 0 : 1;
}

// The volume is changed before apply runs, because apply reads the global that the reference
// stands for. At 0 nothing happens and the sound code is not called.
void Lower(int& volume, void (*apply)()) {
  if (volume <= 0) return;
  --volume;
  apply();
}

// The counterpart of Lower with the upper limit: 9 goes to 10 and is applied, while 10 stays and
// is not applied again.
void Raise(int& volume, void (*apply)()) {
  if (volume >= 10) return;
  ++volume;
  apply();
}

}  // namespace

int CMenuKezo::MenuMain(Cmanager* second) {
  if (!Slide(ScreenMain)) {
    HandleItems();
    if (m_fKeyFire) {
      switch (m_nSelected) {
        case 0:
          GoTo(ScreenNewGame, "MenuSprSelectGame", 0);
          ScanSlots(6);
          break;
        case 1:
          GoTo(ScreenLoadGame, "MenuSprSelectGame", 0);
          ScanSlots(0);
          break;
        case 2: GoTo(ScreenOptions, "MenuSprOptions", 3); break;
        case 3: GoTo(ScreenCredits, "MenuSprCredits", 0); break;
        case 4: GoTo(ScreenExitConfirm, "MenuSprExitConfirm", 1); break;
        default: Unknown("CMenuKezo::MenuMain ERROR!!!!!!!!"); break;
      }
      m_fKeyFire = 0;
    }
  }
  DrawItems(second);
  // Tested after the fire was handled, since GoTo may have changed the screen state in this same
  // frame.
  if (m_eShown == ScreenMain) DrawDecoration(ScreenMain, true);
  return 0;
}

int CMenuKezo::MenuLevelExit(Cmanager* second) {
  if (!Slide(ScreenLevelExit)) {
    HandleItems();
    if (m_fKeyFire) {
      switch (m_nSelected) {
        case 0:  // back to the level
          ClearStates();
          g_fCloseMenuAfterTransition = 1;
          RaiseScreenChange();
          // Set after ClearStates so that the test below DrawItems holds and this screen still
          // gets its decoration in the frame that asks for the close.
          m_eShown = ScreenLevelExit;
          m_fCloseRequest = 1;
          break;
        case 1: GoTo(ScreenOptions, "MenuSprOptions"); break;
        case 2:  // leave the level: it counts as not finished
          GoTo(ScreenMain, "MenuSprMain");
          // Guarded because there may be no map object; the requests after it are raised either
          // way.
          if (g_lpMap) g_lpMap->fSaveProgress = 0;
          g_fGoToMap = 1;
          g_fSkipLevelMusic = 1;
          m_nRememberedMusic = -1;
          break;
        default: Unknown("CMenuKezo::MenuMain ERROR!!!!!!!!"); break;
      }
      m_fKeyFire = 0;
    }
  }
  DrawItems(second);
  if (m_eShown == ScreenLevelExit) DrawDecoration(ScreenLevelExit, true);
  return 0;
}

// Left, right and fire are looked at one after the other in the same frame, and each flag is
// cleared once used, so one key press moves a volume by one step. Item 0 has two states only, so
// left and right both flip it.
int CMenuKezo::MenuOptions(Cmanager* second) {
  if (!Slide(ScreenOptions)) {
    HandleItems();
    if (m_fKeyLeft) {
      if (m_nSelected == 0) ToggleDetail();
      if (m_nSelected == 1) Lower(g_nFxVolume, ApplyEffectsVolume);
      if (m_nSelected == 2) Lower(g_nMusicVolume, ApplyMusicVolume);
      m_fKeyLeft = 0;
    }
    if (m_fKeyRight) {
      if (m_nSelected == 0) ToggleDetail();
      if (m_nSelected == 1) Raise(g_nFxVolume, ApplyEffectsVolume);
      // Without sound the music has nothing to be louder for.
      if (m_nSelected == 2 && KezoSoundRuler::IsSoundOn()) Raise(g_nMusicVolume, ApplyMusicVolume);
      m_fKeyRight = 0;
    }
    if (m_fKeyFire) {
      switch (m_nSelected) {
        case 0: ToggleDetail(); break;
        // Fire on a volume item only lowers it and stops at 0; it does not wrap round to 10.
        case 1: Lower(g_nFxVolume, ApplyEffectsVolume); break;
        case 2: Lower(g_nMusicVolume, ApplyMusicVolume); break;
        case 3:
          // Options can be opened from two menus, and this flag decides which of them the back
          // item returns to.
          if (m_fOptionsFromLevelExit)
            GoTo(ScreenLevelExit, "MenuSprLevelExit", 2);
          else
            GoTo(ScreenMain, "MenuSprMain", 2);
          break;
        default: Unknown("CMenuKezo::MenuOptions ERROR!!!!!!!!"); break;
      }
      m_fKeyFire = 0;
    }
  }
  DrawItems(second);
  if (m_eShown == ScreenOptions) DrawDecoration(ScreenOptions, true);
  return 0;
}

int CMenuKezo::MenuCredits(Cmanager* second) {
  // The credits have nothing to select, so HandleItems is not called and fire alone goes back.
  // Fire is looked at only when no slide runs; the 3 equals the credits case in the switch of
  // MenuMain.
  if (!Slide(ScreenNone) && m_fKeyFire) GoTo(ScreenMain, "MenuSprMain", 3);
  if (m_fSliding && m_lpKezoMenuNew && m_eShown == ScreenMain)
    DrawItems(second, false);  // the main menu still sliding out
  else
    Show(m_lpKezoMenu, 0, x, y);
  return 0;
}

int CMenuKezo::MenuExitConfirm(Cmanager* second) {
  if (!Slide(ScreenExitConfirm)) {
    HandleItems();
    if (m_fKeyFire) {
      switch (m_nSelected) {
        case 0:
          ClearStates();
          // Put back after ClearStates, so the rest of this frame still belongs to the exit
          // confirmation.
          m_eScreen = ScreenExitConfirm;
          m_nRememberedMusic = -1;
          // The message is posted, not sent: it waits in the window's queue while this handler
          // finishes drawing its frame.
          win::PostMessage(g_hMainWindow, win::WM_CLOSE, 0, 0);
          break;
        case 1: GoTo(ScreenMain, "MenuSprMain", 4); break;
        default: Unknown("CMenuKezo::MenuMain ERROR!!!!!!!!"); break;
      }
      m_fKeyFire = 0;
    }
  }
  DrawItems(second);
  if (m_eShown == ScreenExitConfirm) DrawDecoration(ScreenExitConfirm, true);
  return 0;
}
