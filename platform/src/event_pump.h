// The one event pump of the process.
#pragma once

namespace plat::detail {
// Takes SDL's pending events: each goes to the event observers, then becomes messages
// for this process's windows; then the input snapshot is filled. Runs at the start of
// every peek, on the window thread (any thread before the first window); elsewhere it
// does nothing.
void PumpEvents();
}  // namespace plat::detail
