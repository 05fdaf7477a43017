// Breaking into a debugger.
#pragma once

namespace plat {
// Stops in the attached debugger; without one, the process's fault handling takes over.
void DebugBreak();
}
