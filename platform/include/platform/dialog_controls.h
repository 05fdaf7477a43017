// Windows of the dialogs' module: the modeless wait window, their controls by id, and
// finding one by its title.
#pragma once
#include "platform/api.h"
#include "platform/win_types.h"

namespace plat PLATFORM_API {

// Shows the modeless wait window with the text over `parent`, painted before this
// returns; null when there is no display or the module cannot show it.
HWND OpenWaitWindow(const char* text, HWND parent);
// A small modeless dialog with the title, a check box (id 1, clear) and a text (id 2),
// to try the control helpers on; null without a display. Closed by CloseWaitWindow.
HWND OpenCheckDialog(const char* title);
// Closes a window from OpenWaitWindow or OpenCheckDialog; null is ignored.
void CloseWaitWindow(HWND window);

// Enables or disables the control with this id in a window of the module; false when
// the window is none of them or has no such control.
bool EnableDialogControl(HWND window, int id, bool enable);
// Checks or clears the check box with this id; false when there is no such check box.
// *previous gets its state before.
bool SetDialogCheck(HWND window, int id, bool check, bool* previous);
// True when a shown window of the module has this title and, when className is given,
// this class name (the toolkit's class of the window).
bool FindDialogWindow(const char* className, const char* title);

}  // namespace plat
