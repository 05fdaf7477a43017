/*
 * Raises SIGTRAP, which stops the program in an attached debugger.
 */
#include "platform/debug.h"

#include <csignal>

namespace plat {
void DebugBreak() { std::raise(SIGTRAP); }
}  // namespace plat
