// The thread's message queue, Windows-shaped: post, peek, quit.
// Window procedures, translation and dispatch live with the window stand-in.
#pragma once
#include "platform/api.h"
#include "platform/win_types.h"

namespace win PLATFORM_API {

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_USER = 0x0400;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
};

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the loop to end: WM_QUIT is delivered once every message posted before it was taken.
void PostQuitMessage(int exitCode);
// Runs the event pump first (see platform/input.h: system events become messages and
// fill the input snapshot), then takes (PM_REMOVE) or looks at the oldest message within [filterMin, filterMax]
// (both 0: any) for the window (null: any). Returns 0 when there is none.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);

}  // namespace win
