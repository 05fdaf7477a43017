// System information and timing: the library clock, tick functions and probes.
#pragma once
#include <cstdint>

#include "korvel_Base.h"

// The library clock: counter offset while started, counter value while stopped.
struct qelCClock {
  std::int64_t m_dnClock;
  std::int64_t m_dnFrequency;  // counter ticks a second
  int m_fStarted;
};
extern QEL_API qelCClock g_cntMain;

// A millisecond tick function.
using qelTICKFUNCTION = DWORD (*)();

// Both null until the tick resolution has been chosen (at library load).
// qelGetTickCount: the tick function for general use; qeliSysGetTickCount: the
// system tick function chosen (also the counter when there is no performance counter).
extern QEL_API qelTICKFUNCTION qelGetTickCount;
extern QEL_API qelTICKFUNCTION qeliSysGetTickCount;

// The resolution of the finer tick function in milliseconds, read from the clocks once,
// then cached.
QEL_API double qeliSysGetTickResolution();
// Seconds on the library clock.
QEL_API double qelGetTime();
// The library clock in milliseconds, cut to 32 bits.
QEL_API DWORD qelGetTickCount3();
// The mean step of a tick function over 100 steps, in milliseconds.
QEL_API double qelTickCountTest(qelTICKFUNCTION function);

// The tick functions chosen from the measured resolutions of the system tick
// count and the multimedia timer.
struct qeliTICKCHOICE {
  qelTICKFUNCTION system;   // becomes qeliSysGetTickCount
  qelTICKFUNCTION general;  // becomes qelGetTickCount
  double resolution;
};
QEL_API qeliTICKCHOICE qeliChooseTickFunctions(qelTICKFUNCTION systemTick, double systemResolution,
                                               qelTICKFUNCTION timer, double timerResolution,
                                               std::int64_t counterFrequency);

// Cached probe results, each made once per process.
extern QEL_API double g_dwGetTickResolution;  // 0 until measured
extern QEL_API int g_fDebuggerPresent;
extern QEL_API int g_fDebuggerTested;          // g_fDebuggerPresent holds the answer
extern QEL_API int g_dwMMXPresent;             // -1 until probed
extern QEL_API int g_dwProcessorSpeed;         // -1 until measured

QEL_API int qelIsDebuggerPresent();
QEL_API int qelIsMMXPresent();
QEL_API int qelIsWindowsNT();
// Processor clock in whole MHz; 0 when the processor has no time-stamp counter.
QEL_API DWORD qelGetProcessorSpeed();

// 0 (not installed) to 5 (version 5a or higher), and its text.
QEL_API int qelGetDirectXVersion();
QEL_API LPCSTR qelGetDirectXVersionDesc();

enum qelIEVERSION {
  IE_UNKNOWN = 0,
  IE_10W95 = 1,
  IE_20W95 = 2,
  IE_20WNT = 3,
  IE_30 = 4,
  IE_30OSR2 = 5,
  IE_301 = 6,
  IE_302 = 7,
  IE_40PP1 = 8,
  IE_40PP2 = 9,
  IE_40 = 10,
  IE_401 = 11,
  IE_401SP1 = 12,
  IE_401SP2 = 13,
  IE_50B1 = 14,
  IE_50B2 = 15,
  IE_50 = 16,
  IE_50OF2000 = 17,
  IE_50WIN98SE = 18,
};

// The browser version from the local machine's registry (IE_UNKNOWN when absent).
QEL_API qelIEVERSION qelIEVersion();
QEL_API LPCSTR qelIEVersionStr(qelIEVERSION version);
// The version tables behind qelIEVersion: a dotted "Version" text, a "Build"
// number and an "IVer" number.
QEL_API qelIEVERSION qeliIEVersionFromText(LPCSTR version);
QEL_API qelIEVERSION qeliIEVersionFromBuild(DWORD build);
QEL_API qelIEVERSION qeliIEVersionFromIVer(DWORD iver);

// Logs the loaded modules ("0x%p %s", kind 'I').
QEL_API void qeliEnumModules();
// Makes the running program independent of the medium it was started from.
void qeliDetachFromMedium();
