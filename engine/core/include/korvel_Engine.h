// The engine's life on the messages of the program's main window.
//
// The program's window procedure hands every message to qelWindowProc first and
// handles it itself only when that returns non-zero. The creation message starts
// the engine: the start-up header goes to the log, the root object is made and
// the registered classes are initialised in three passes (classes with a class
// window procedure, then those whose names begin "qelC", then the rest). Every
// later message goes to the initialised classes' procedures, newest first. The
// destruction message stops the engine: the classes are de-initialised newest
// first and objects still alive under the root are reported.
#pragma once
#include "korvel_Object.h"

// Runs the message through the engine with *lpResult as the current result and
// writes the engine's result back. 0: the engine handled the message, and the
// caller must return *lpResult without handling it further.
QEL_API int qelWindowProc(LRESULT* lpResult, HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam);

// The engine start and stop of a program without a window. The start returns 0
// when a class procedure stopped the initialisation (the engine counts as started).
QEL_API int qelNoWindowInitEngine();
QEL_API void qelNoWindowQuitEngine();

// Whether the engine's window is active: not minimised and in the foreground.
QEL_API int qelIsWindowActive();
// The engine's window; null while the engine is stopped or runs without a window.
QEL_API HWND qelGetHwnd();
// The window itself, or null for null and for anything that is not a window.
QEL_API HWND qelGetHwnd(HWND hWnd);
