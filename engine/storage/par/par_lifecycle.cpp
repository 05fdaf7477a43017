// Start and end of the parameter store at library load and unload.
// Placeholder until the parameter store lands.
#include "korvel_Base.h"

QEL_API void qeliParInit() {}
QEL_API void qeliParFini() {}
