// Placeholder walk until the crash-report module lands: says that no stack is available.
#include "korvel_Exception.h"

void qeliDumpCallStack(LPCSTR reason, int, const void*) {
  qelLOG('w', "%s. Dumping call stack:", reason ? reason : "");
  qelLOG('w', "(no call stack available)");
}

void qeliInstallCrashHandler() {}
void qeliRemoveCrashHandler() {}
