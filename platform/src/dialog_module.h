// The dialogs' module: libplatform_wx.so holds every wxWidgets window of the program, so
// that GTK and wxWidgets are loaded only when a dialog is first shown. Its face is one C
// function that returns this table.
//
// Adding a dialog: add a member at the end of DialogTable (a plain C function pointer,
// C types only), fill it in platform/wx/dialog_table.cpp, and call it through
// plat::detail::Dialogs(), falling back to the unattended path when that is null. Raise
// kDialogTableVersion when a member's meaning changes; appending needs no new version,
// since the module reports its table's size.
#pragma once
#include <cstddef>

extern "C" {

struct ZembraDialogTable {
  unsigned version;
  std::size_t size;  // sizeof the module's table: members past it are missing
  // Shows a modal message box (the Windows button set and icon in type); false when
  // wxWidgets could not start. result gets the Windows answer (IDOK ...).
  bool (*message_box)(const char* text, const char* caption, unsigned type, int* result);
  // Shows a modal folder chooser; writes the chosen folder (UTF-8, terminated) and
  // returns true, or returns false when cancelled, too long, or wxWidgets cannot start.
  bool (*choose_folder)(const char* title, const char* initialFolder, char* chosen, std::size_t chosenSize);
};

// The module's one exported function.
const ZembraDialogTable* zembra_dialog_table();
}

namespace plat::detail {
constexpr unsigned kDialogTableVersion = 1;
constexpr const char* kDialogModuleName = "libplatform_wx.so";
// The module's table, opened on the first call: beside the library or program that holds
// the platform, else beside the program. Null when it cannot be opened (said once on
// standard error); dialogs then take the unattended path.
const ZembraDialogTable* Dialogs();
// True when a display can be reached ($DISPLAY or $WAYLAND_DISPLAY).
bool DisplayAvailable();
}  // namespace plat::detail
