// Placeholder until the system-information module lands.
#include "korvel_System.h"
#include "platform/process.h"

double qeliSysGetTickResolution() { return 1.0; }
int qelIsDebuggerPresent() { return plat::IsDebuggerAttached() ? 1 : 0; }
void qeliDetachFromMedium() {}
