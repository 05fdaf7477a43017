// Windows-shaped top-level windows over SDL2: classes, procedures, creation and
// destruction, sent and dispatched messages, activation, the cursor, the
// screen-saver flag and finding a running window of another process.
//
// Windows live on the thread that creates the first one. System events become
// posted messages while the queue is peeked (messages.h); window procedures
// are called only by SendMessage, DispatchMessage and the calls below that send
// (creation, showing, destruction), never from inside a peek.
//
// Activation: showing a window with an activating command makes it the active
// and foreground window (WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS are sent);
// minimising or destroying it, or the system taking the focus away, deactivates
// it (WM_ACTIVATE with WA_INACTIVE, WM_ACTIVATEAPP with 0, WM_KILLFOCUS).
//
// Other processes: each top-level window holds a per-user lock named from its
// class and title in the private temporary folder, so FindWindow in a second
// process finds it. Such a remote window answers IsWindow, IsIconic,
// GetWindowThreadProcessId and GetForegroundWindow, and obeys ShowWindow
// (SW_RESTORE), BringWindowToTop and SetForegroundWindow; nothing else is sent to it.
#pragma once
#include "platform/api.h"
#include "platform/messages.h"
#include "platform/vkeys.h"
#include "platform/win_types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
using ATOM = WORD;

namespace win PLATFORM_API {

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Messages beyond the queue's own (messages.h).
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;

// Class styles (no effect beyond being accepted).
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Window styles. Supported: WS_OVERLAPPEDWINDOW (resizable, framed) and WS_POPUP
// (borderless), each optionally with WS_VISIBLE.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Show commands. Supported: all of these.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

constexpr int GWL_STYLE = -16;

// Last errors set by the calls below (plat::LastError).
constexpr int ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr int ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr int ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr int ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr int ERROR_CANNOT_FIND_WND_CLASS = 1407;

// Resources: there are none on this system. An icon id is accepted and gives a
// token handle (the window system keeps its own icon); the one cursor is the arrow.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(std::uintptr_t{id}); }
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCE(32512);
constexpr int BLACK_BRUSH = 4;

// The program's module handle (name must be null).
HINSTANCE GetModuleHandle(LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);  // (null, IDC_ARROW) only
HGDIOBJ GetStockObject(int object);                   // BLACK_BRUSH only

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;  // must be 0
  int cbWndExtra;  // must be 0
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;  // must be null
  LPCSTR lpszClassName;
};

// lParam of WM_CREATE points to this.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// 0 when the name is taken (ERROR_CLASS_ALREADY_EXISTS) or the class is incomplete.
ATOM RegisterClass(const WNDCLASS* wc);
// Fails while windows of the class exist (ERROR_CLASS_HAS_WINDOWS).
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);

// Top-level windows only: no extended style, no parent, no menu. Sends WM_CREATE;
// a result of -1 destroys the window again and gives null. Null also when the
// class is unknown or the video system cannot start (the reason goes to stderr).
// Default size: three times 320 by 200 where the screen has room, else smaller.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, instance,
                        param);
}
// Deactivates the window when it is active, sends WM_DESTROY, then removes it.
// Messages still queued for it are dropped by DispatchMessage.
BOOL DestroyWindow(HWND hwnd);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL UpdateWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// GWL_STYLE only; 0 for anything that is not a window of this process.
LONG GetWindowLong(HWND hwnd, int index);

// Calls the window's procedure at once and returns its result (0 for no window).
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the procedure of the message's window; messages without a live window are dropped.
LRESULT DispatchMessage(const MSG* msg);
// Posts WM_CHAR after a WM_KEYDOWN of Escape, Return, Backspace, Tab or Space;
// returns whether it did.
BOOL TranslateMessage(const MSG* msg);
// The default handling: WM_CLOSE destroys the window; everything else gives 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetActiveWindow();
// The active window while this program has the focus; otherwise a window of
// another process found earlier with FindWindow that reports having the focus.
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
// No window owns pop-ups here, so this is the window itself (null for no window).
HWND GetLastActivePopup(HWND hwnd);
// The thread that created the window; the process id through processId (may be null).
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// A top-level window with exactly this class name and title, of this process
// first, else of another process of this user. Both names are required.
HWND FindWindow(LPCSTR className, LPCSTR title);

// Display counter: the cursor is shown while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);

// The screen-saver-running flag. While it is set the system's screen saver is held off.
constexpr UINT SPI_SETSCREENSAVERRUNNING =
    0x0061;  // uiParam: new state; pvParam: BOOL* old state, or null
constexpr UINT SPI_GETSCREENSAVERRUNNING = 0x0072;  // pvParam: BOOL* state
BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);

}  // namespace win

namespace plat PLATFORM_API {

enum class WindowNameClaim {
  kClaimed,  // this process holds the name (claimed now or before) until it ends
  kHeld,     // another process holds it: with its window, or still starting
  kFailed,   // the lock cannot be used here (the temporary folder): nobody can tell
};

// Takes the per-user lock of a top-level window of this class and title before the window
// exists, and keeps it until the process ends: of copies of a program that ask at the same
// instant, exactly one gets kClaimed. A window of the name created later by this process
// holds the same lock; FindWindow elsewhere finds nothing until that window exists.
WindowNameClaim ClaimWindowName(const char* className, const char* title);
// Gives the claim up, for the last step of a program's end (or a test that plays several
// programs' lives in one process); a window that still holds the name keeps it.
void ReleaseWindowName();

}  // namespace plat
