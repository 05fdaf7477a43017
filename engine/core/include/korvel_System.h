// System information and timing: the library clock, tick functions and probes.
#pragma once
#include "korvel_Base.h"

QEL_API double qeliSysGetTickResolution();
QEL_API int qelIsDebuggerPresent();
QEL_API void qeliDetachFromMedium();
