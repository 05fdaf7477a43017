// The game program's frame: the entry, the single-instance rule, the one main window and
// its procedure, the user settings in the game's registry key, the message pump with its
// tick-or-draw step, and the order of shut-down. The game itself happens inside the
// application object (CKezoApp), which this frame creates, drives and deletes.
#pragma once
#include <string>

#include "platform/window.h"

class CKezoApp;

inline constexpr const char* kMainWindowClass = "qelZembraTangeroxClass";
inline constexpr const char* kMainWindowTitle = "Zembra Tangerox";

extern HINSTANCE g_hMainInstance;
extern HWND g_hMainWindow;
extern CKezoApp* g_lpKezoApp;
extern int g_nExitCode;     // the quit message's parameter: the program's exit code
extern int g_fAppActive;    // steps run only while the application is active
extern int g_fFirstClose;   // the next close request is the first one
extern int g_nMusicVolume;  // 0 .. 10
extern int g_nFxVolume;     // 0 .. 10
extern int g_fLowDetails;
extern int g_nJoyLeft, g_nJoyRight, g_nJoyUp, g_nJoyDown, g_nJoyJump, g_nJoyPunch;
extern std::string g_strSaveGamePath;

// The whole program: start-up configuration, InitGame, MainLoop, Shutdown; the exit code.
int KezoMain();

// 1 when the game is ready to run; 0 when the program must end at once (another instance
// runs, the window could not be made, or data it cannot run without is missing or damaged).
int InitGame();
// The one message for data the game cannot run without (logged too), then the shut-down;
// the exit code is 1. Returns 0, as InitGame does then.
int EndForMissingData(const std::string& message);
// 1 when no other instance runs; 0 when one does (it is brought to the front first).
int CheckSingleInstance();
int CreateMainWindow();
// Pumps messages and runs one step after each emptying of the queue until the quit message.
void MainLoop();
// One logic tick when the tick timer says one is due, else one frame drawn.
void MainLoopStep();
// 1 when the queue was emptied; 0 when the quit message was taken (its code in g_nExitCode).
int PumpMessages();
void Shutdown();

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int OnKeyDown(WPARAM key, int repeat);
int OnActivateApp(HWND hwnd, int active);
int OnDestroy();

// The settings of the game's registry key: read once at start (volumes held to 10, a
// missing number 0, a value of another kind its start value, logged), the two volumes and
// the detail setting written back when the window is destroyed; a value of another kind
// stays as the player wrote it unless the setting was changed.
void ReadUserSettings();
void WriteUserSettings();
