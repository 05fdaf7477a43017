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

// What the launcher's window shows (texts UTF-8, "" for none).
struct ZembraLauncherWindow {
  const char* picture;  // image file painted as the background; a missing one leaves it plain
  const char* startLabel;
  const char* quitLabel;
  const char* trackLabels[3];  // of slider positions 0, 1 and 2
  int position;                // the slider's position at the start, 0 to 2
  // Unattended runs: when pressAfterMs > 0, the window presses `press` (0 Escape,
  // 1 Start, 2 Quit) by itself that long after it shows.
  int pressAfterMs;
  int press;
};

// The assertion dialog. Texts UTF-8; a null callback disables its button.
struct ZembraAssertDialog {
  const char* expression;
  const char* description;
  const char* lastError;
  const char* application;
  const char* source;
  const char* modified;
  // Tool tips of the icon, Abort, Save to disk, Debug, Ignore and Send Mail.
  const char* tips[6];
  void* context;
  void (*objectTree)(void* context);                 // Debug with Shift held
  void (*sendMail)(void* context, void* dialog);     // the dialog as the owner of what opens
  void (*saveReport)(void* context, void* dialog);
  // Unattended runs: the buttons named in `presses` ("abort", "debug", "shift-debug",
  // "ignore", "escape", comma-separated) are pressed in turn, each pressAfterMs after
  // the dialog shows or after the previous press has been handled.
  int pressAfterMs;
  const char* presses;
};

// The send-mail dialog: the addresses in the order shown, the one selected at the start.
struct ZembraSendMailDialog {
  const char* const* addresses;
  std::size_t count;
  int selection;  // -1 for none
  void* context;
  // Send with a non-empty address: the typed address, the comment and the list as
  // shown; 0 closes the dialog, 1 keeps it open with the focus on the address.
  int (*send)(void* context, void* dialog, const char* address, const char* comment);
};

// The save-report dialog: the file name at the start.
struct ZembraSaveReportDialog {
  const char* fileName;
  void* context;
  // Save with a non-empty name: 0 closes the dialog, 1 keeps it open with the focus on
  // the file name.
  int (*save)(void* context, void* dialog, const char* fileName, const char* comment);
};

// One object of the object tree, in depth-first order (depth 0 below the root).
struct ZembraObjectTreeItem {
  int depth;
  const char* name;
  const char* details;  // line feeds between lines
};

struct ZembraObjectTreeDialog {
  const ZembraObjectTreeItem* items;
  std::size_t count;
  void* context;
  void (*dump)(void* context);  // the Dump button
  int closeAfterMs;             // unattended runs: Cancel pressed that long after showing
};

struct ZembraDialogTable {
  unsigned version;
  std::size_t size;  // sizeof the module's table: members past it are missing
  // Shows a modal message box (the Windows button set and icon in type); false when
  // wxWidgets could not start. result gets the Windows answer (IDOK ...).
  bool (*message_box)(const char* text, const char* caption, unsigned type, int* result);
  // Shows a modal folder chooser; writes the chosen folder (UTF-8, terminated) and
  // returns true, or returns false when cancelled, too long, or wxWidgets cannot start.
  bool (*choose_folder)(const char* title, const char* initialFolder, char* chosen, std::size_t chosenSize);
  // Shows the launcher's window until Start, Quit, Escape or closing: 1 Start, 2 Quit,
  // 0 Escape or closed, with the slider's last position in *position; -1 when
  // wxWidgets could not start.
  int (*launcher_window)(const ZembraLauncherWindow* window, int* position);
  // The assertion dialog until Abort (0), Debug (1) or Ignore (-1); -2 when wxWidgets
  // could not start.
  int (*assert_dialog)(const ZembraAssertDialog* dialog);
  // Modal over `parent` (a dialog handle or null): 1 closed by a send or save, 0
  // cancelled, -1 when wxWidgets could not start.
  int (*send_mail_dialog)(const ZembraSendMailDialog* dialog, void* parent);
  int (*save_report_dialog)(const ZembraSaveReportDialog* dialog, void* parent);
  // The object tree until Cancel: 2; -1 when wxWidgets could not start.
  int (*object_tree_dialog)(const ZembraObjectTreeDialog* dialog);
  // The modeless wait window with its text, shown and painted before the call
  // returns; its handle, or null. Closing takes a handle from opening (null is
  // ignored).
  void* (*wait_window_open)(const char* text, void* parent);
  void (*wait_window_close)(void* window);
  // Controls of the module's open windows by id; 0 when the window is not one of them
  // or has no such control (or, for set_check, it is no check box). set_check gives
  // the state before in *previous.
  int (*enable_control)(void* window, int id, int enable);
  int (*set_check)(void* window, int id, int check, int* previous);
  // 1 when a shown top-level window of the module has this title and, when a class
  // name is given, this wxWidgets class name.
  int (*find_window)(const char* className, const char* title);
  // The clipboard's image as 32-bit pixels 0xAARRGGBB, rows top-down: with pixels
  // null, only the size; false when the clipboard holds no image or cannot be opened.
  bool (*clipboard_get_image)(int* width, int* height, unsigned* pixels, std::size_t count);
  // Puts an image of 32-bit pixels 0x00RRGGBB, rows top-down, on the clipboard.
  bool (*clipboard_set_image)(int width, int height, const unsigned* pixels);
  // message_box over an owner: ownerX11 is the X11 window the box is made transient for
  // (it stays above it and goes with it); 0 for none, when the box stays on top instead.
  bool (*message_box_owned)(const char* text, const char* caption, unsigned type, unsigned long ownerX11,
                            int* result);
  // A small modeless dialog with the title, a check box (id 1, clear) and a text (id 2),
  // for trying the control helpers on; closed by wait_window_close. Null when
  // wxWidgets could not start.
  void* (*check_dialog_open)(const char* title);
};

// The member of the module's table, or null when the module is missing, older than the
// member, or leaves it empty.
#define ZEMBRA_DIALOG_ENTRY(table, member)                                                          \
  ((table) && (table)->size >= offsetof(ZembraDialogTable, member) + sizeof((table)->member) \
       ? (table)->member                                                                             \
       : nullptr)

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
