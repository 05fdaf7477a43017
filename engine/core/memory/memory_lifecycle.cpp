// Start and end of the memory module at library load and unload.
// Placeholder until the tracked allocator lands.
#include "korvel_Base.h"

QEL_API void qeliMemInit() {}
QEL_API void qeliMemFini() {}
