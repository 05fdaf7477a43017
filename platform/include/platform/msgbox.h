// Message boxes with the Windows button sets and results.
//
// With a display, the box is a wxWidgets dialog. Without one, or when
// $ZEMBRA_MSGBOX is set, the box is answered unattended: its caption and text
// go to standard error (and to the reporter the engine installs, its log), and
// $ZEMBRA_MSGBOX gives the answer: a comma-separated list of button names in
// order of preference (ok, cancel, abort, retry, ignore, yes, no). The first
// one the box offers is taken. When none is offered, or the setting is unset
// or "exit", the process ends with exit code 3, so that nothing asked goes unseen.
//
// A box shown on a display has an owner, so that it never hides behind the game: the
// window passed as owner, else the program's main window (MessageBoxOwner). It stays
// above its owner (on X11 it is transient for the owner's window); a box without an
// owner stays above every window.
#pragma once
#include "platform/api.h"
#include "platform/win_types.h"

namespace win PLATFORM_API {

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

}  // namespace win

namespace plat PLATFORM_API {
// Receives every unattended box (caption, text, answer name) so the engine can log it.
// Setting one returns the one it replaces, so that a test can listen in and pass it on.
using MessageBoxReporter = void (*)(const char* caption, const char* text, const char* answer);
MessageBoxReporter SetMessageBoxReporter(MessageBoxReporter reporter);
// True when boxes are answered without a person (no display, or $ZEMBRA_MSGBOX set).
bool MessageBoxesUnattended();
// The window a box is owned by: `owner` when it is a live window of this process, else
// the active window, else the first shown window of this process; null when there is none.
HWND MessageBoxOwner(HWND owner);
}  // namespace plat
