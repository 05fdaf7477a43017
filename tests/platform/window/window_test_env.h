// Shared by the window tests: headless drivers and a private temporary folder,
// set before anything starts SDL; and a window procedure that records what it gets.
#pragma once
#include <string>
#include <vector>

#include "platform/window.h"

namespace window_test {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  HWND activeThen;          // GetActiveWindow while the message was handled
  std::string createdName;  // WM_CREATE: the title and parameter it carried
  LPVOID createParam;
};

std::vector<Seen>& SeenMessages();
std::vector<UINT> SeenIds();
// Records every message, then hands it to DefWindowProc.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a class with RecordingProc under a fresh name.
std::string RegisterRecordingClass(win::WNDPROC proc = &RecordingProc);

// Empties the queue the way the game does: translate and dispatch every message;
// returns false (and the exit code) once the quit message is taken.
bool PumpMessages(int* exitCode = nullptr);

}  // namespace window_test
