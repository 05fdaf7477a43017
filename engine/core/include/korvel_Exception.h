// Engine exceptions and crash reports.
#pragma once
#include "korvel_Diag.h"

// Logs the call stack: "%s. Dumping call stack:" with the reason, then one line a frame.
// pointers: the processor state to walk from (a signal's context), or null for the
// calling thread's own state; skip: frames to leave out at the top.
QEL_API void qeliDumpCallStack(LPCSTR reason, int skip, const void* pointers);

// Installs the crash report as the process's fault handler at library load
// (keeping what was there before) and puts the previous one back at unload.
QEL_API void qeliInstallCrashHandler();
QEL_API void qeliRemoveCrashHandler();
