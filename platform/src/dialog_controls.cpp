/*
 * Opens, closes and drives the module's modeless windows through its table, one entry fetched per
 * call. When the display, the module or the entry is absent, opening gives null, closing does
 * nothing and the rest give false. Handles come from the two opening functions, and
 * CloseWaitWindow closes both kinds.
 */
#include "platform/dialog_controls.h"

#include "dialog_module.h"

namespace plat {

namespace {
// The module is opened only for a window it showed: with none open there is nothing to find.
const ZembraDialogTable* OpenDialogs() { return detail::DisplayAvailable() ? detail::Dialogs() : nullptr; }
}  // namespace

HWND OpenWaitWindow(const char* text, HWND parent) {
  // The macro evaluates OpenDialogs() more than once, which costs little as the module is opened
  // only once.
  auto entry = ZEMBRA_DIALOG_ENTRY(OpenDialogs(), wait_window_open);
  return entry ? static_cast<HWND>(entry(text ? text : "", parent)) : nullptr;
}

HWND OpenCheckDialog(const char* title) {
  auto entry = ZEMBRA_DIALOG_ENTRY(OpenDialogs(), check_dialog_open);
  return entry ? static_cast<HWND>(entry(title ? title : "")) : nullptr;
}

void CloseWaitWindow(HWND window) {
  if (!window) return;
  auto entry = ZEMBRA_DIALOG_ENTRY(OpenDialogs(), wait_window_close);
  if (entry) entry(window);
}

bool EnableDialogControl(HWND window, int id, bool enable) {
  if (!window) return false;
  auto entry = ZEMBRA_DIALOG_ENTRY(OpenDialogs(), enable_control);
  return entry && entry(window, id, enable ? 1 : 0) != 0;
}

bool SetDialogCheck(HWND window, int id, bool check, bool* previous) {
  if (!window) return false;
  auto entry = ZEMBRA_DIALOG_ENTRY(OpenDialogs(), set_check);
  int before = 0;
  // *previous is written only on success, so the caller's value survives a failure.
  if (!entry || !entry(window, id, check ? 1 : 0, &before)) return false;
  if (previous) *previous = before != 0;
  return true;
}

bool FindDialogWindow(const char* className, const char* title) {
  if (!title) return false;
  auto entry = ZEMBRA_DIALOG_ENTRY(OpenDialogs(), find_window);
  return entry && entry(className, title) != 0;
}

}  // namespace plat
