// What the parts of the engine's life cycle share: the module's statics and the
// steps that qelCManager::WindowProc runs.
#pragma once
#include "korvel_Engine.h"

namespace qeli_life {

extern HWND g_hWndMain;     // the engine's window, null when stopped
extern int g_fWindowActive;
extern const UINT g_nPassKey[4];  // the keys that open the object tree, in order
extern int g_nPassPos;      // how many of them were matched
extern int fEnumOnce;       // the code parameters are still to be listed
extern int fOnce;           // the start-up header is still to be written

void StartEngine(qelCClass::CExData* lpExData);
void StopEngine(qelCClass::CExData* lpExData);
// The start-up header, once per process.
void LogInfoHeader();
// Every code parameter with where it is declared, newest first.
void LogCodeParameters();
// Where the hidden key sequence opens the object-tree dialog.
void OpenObjectTreeDialog();

// A class name for the log.
inline LPCSTR ClassName(const qelCClass* lpClass) {
  return lpClass && lpClass->m_lpszName ? lpClass->m_lpszName : "<unnamed>";
}

}  // namespace qeli_life
