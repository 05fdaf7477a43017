// Breaking into a debugger.
#pragma once
#include "platform/api.h"

namespace plat PLATFORM_API {
// Stops in the attached debugger; without one, the process's fault handling takes over.
void DebugBreak();
}
