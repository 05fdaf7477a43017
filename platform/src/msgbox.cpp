/*
 * Answers message boxes through the dialog module or, when nobody can be asked, from the
 * preference list in ZEMBRA_MSGBOX. MessageBox works out the buttons, then tries the module's
 * dialog with a suitable owner window. If the module is absent or reports failure, Unattended logs
 * the box, tells the reporter and returns a button's id or ends the process.
 */
#include "platform/msgbox.h"

// sdl_api.h comes before SDL_syswm.h, whose X11 macros would clash with its table.
#include "sdl_api.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dialog_module.h"
#include "platform/fail.h"
#include "platform/process.h"
#include "window_state.h"

namespace {

plat::MessageBoxReporter g_reporter = nullptr;

struct Button {
  const char* name;
  int id;
};

std::vector<Button> ButtonsOf(UINT type) {
  switch (type & win::MB_TYPEMASK) {
    case win::MB_OK: return {{"ok", win::IDOK}};
    case win::MB_OKCANCEL: return {{"ok", win::IDOK}, {"cancel", win::IDCANCEL}};
    case win::MB_ABORTRETRYIGNORE:
      return {{"abort", win::IDABORT}, {"retry", win::IDRETRY}, {"ignore", win::IDIGNORE}};
    case win::MB_YESNOCANCEL:
      return {{"yes", win::IDYES}, {"no", win::IDNO}, {"cancel", win::IDCANCEL}};
    case win::MB_YESNO: return {{"yes", win::IDYES}, {"no", win::IDNO}};
    case win::MB_RETRYCANCEL: return {{"retry", win::IDRETRY}, {"cancel", win::IDCANCEL}};
  }
  PLAT_UNSUPPORTED("MessageBox button set");
}

// Goes through the comma-separated preferences in order and takes the first one this box has a
// button for: with "retry,no,ok" a yes/no box answers no. Names must match exactly, in lower case
// and without spaces.
int Unattended(const char* text, const char* caption, const std::vector<Button>& buttons) {
  const char* setting = std::getenv("ZEMBRA_MSGBOX");
  std::string prefs = setting ? setting : "";
  const Button* chosen = nullptr;
  size_t pos = 0;
  while (!chosen && pos < prefs.size()) {
    size_t comma = prefs.find(',', pos);
    if (comma == std::string::npos) comma = prefs.size();
    std::string want = prefs.substr(pos, comma - pos);
    for (const Button& b : buttons)
      if (want == b.name) chosen = &b;
    pos = comma + 1;
  }
  const char* answer = chosen ? chosen->name : "exit";
  std::fprintf(stderr, "[message box] %s\n%s\n[answered: %s]\n", caption, text, answer);
  std::fflush(stderr);
  if (g_reporter) g_reporter(caption, text, answer);
  // The call does not return, so chosen is not null below. The box has been logged and reported by
  // then.
  if (!chosen) plat::TerminateProcess(3);
  return chosen->id;
}

// A window that can own a box: one of this process's, with an SDL window, not being
// destroyed.
plat::wnd::Window* Owning(HWND hwnd) {
  plat::wnd::Window* w = plat::wnd::FindLocal(hwnd);
  return w && w->sdl && !w->destroying ? w : nullptr;
}

// The X11 window behind a window of this process; 0 when it has none (another video
// driver, or no owner).
unsigned long X11WindowOf(HWND hwnd) {
  plat::wnd::Window* w = Owning(hwnd);
  if (!w) return 0;
  SDL_SysWMinfo info;
  // SDL compares this version with its own before it fills the structure, so it must be set before
  // the query.
  SDL_VERSION(&info.version);
  // A window of this process exists only once SDL is loaded.
  if (!plat::SdlLoaded() || !plat::Sdl().GetWindowWMInfo(w->sdl, &info) || info.subsystem != SDL_SYSWM_X11)
    return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

}  // namespace

namespace plat {
// Hands back the previous reporter, so a caller can put it back later; null turns reporting off.
MessageBoxReporter SetMessageBoxReporter(MessageBoxReporter reporter) { return std::exchange(g_reporter, reporter); }

bool MessageBoxesUnattended() {
  const char* setting = std::getenv("ZEMBRA_MSGBOX");
  // A non-empty setting wins even when there is a display; an empty one counts as unset.
  if (setting && *setting) return true;
  return !detail::DisplayAvailable();
}

// Tries the caller's window, then the active one, then the first visible one that can own a box.
// Null leaves the box without an owner.
HWND MessageBoxOwner(HWND owner) {
  if (Owning(owner)) return owner;
  if (HWND active = wnd::ActiveWindow(); Owning(active)) return active;
  for (wnd::Window* w : wnd::LocalWindows())
    if (w->visible && Owning(w->handle)) return w->handle;
  return nullptr;
}
}  // namespace plat

namespace win {

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  std::vector<Button> buttons = ButtonsOf(type);
  if (!text) text = "";
  if (!caption) caption = "Error";
  if (!plat::MessageBoxesUnattended()) {
    int result = 0;
    const ZembraDialogTable* dialogs = plat::detail::Dialogs();
    unsigned long ownerX11 = X11WindowOf(plat::MessageBoxOwner(owner));
    // When the table has no entry that takes an owner, the plain message_box is used and the X11
    // window is dropped. False from either one leads to the unattended answer.
    auto owned = ZEMBRA_DIALOG_ENTRY(dialogs, message_box_owned);
    if (owned ? owned(text, caption, type, ownerX11, &result)
              : dialogs && dialogs->message_box(text, caption, type, &result))
      return result;
  }
  return Unattended(text, caption, buttons);
}

}  // namespace win
