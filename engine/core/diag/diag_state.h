// Library-wide diagnostics state shared by the log writer, the failed-check path
// and the library load and unload steps.
#pragma once
#include <cstdio>

#include "korvel_Base.h"

// Appends one finished line to the log file (created, emptied, on the first call).
// Both flavours' writers end here; the release writer never flushes.
void WriteToLogFile(const char* line, bool flush);
// Hands every line written so far to the system, so that a copy of the log holds them.
void qeliFlushLog();

#if defined(QEL_DIAGNOSTIC)

struct CDiagSupport {
  int m_fCheatCrt = 0;
  int m_fDisplayMemOperations = 0;
  int m_fUnnamedBlocksOnly = 0;
  int m_nMinBreakSize = 0;
  int m_nMaxBreakSize = -1;
  int m_nMinBreakReqest = 0;
  int m_nMaxBreakReqest = -1;
  char m_szDebugOutput[64] = {};
  int m_nDebugFormat = 0;
  DWORD m_dwNumErrors = 0;
  DWORD m_dwNumWarnings = 0;
  DWORD m_dwNumAsserts = 0;
};

extern CDiagSupport g_diag;
extern int g_fDisableWE;

// Reads the diagnostics settings below the current user's
// "Software\quenvar\Tessamon\Diagnostics" key, as done at load with a debugger present.
QEL_API void qeliDiagReadSettings();
// Sets the enabled kinds and layout directly (for programs that test the log).
QEL_API void qeliDiagSetOutput(LPCSTR kinds, int layout);
// Writes the completion summary (as done at unload).
void qeliDiagWriteSummary();
QEL_API void qeliDiagCounts(DWORD* errors, DWORD* warnings, DWORD* asserts);
#endif  // QEL_DIAGNOSTIC
