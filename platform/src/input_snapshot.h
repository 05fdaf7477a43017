// The input snapshot's side for the event pump.
#pragma once

namespace plat::detail {
// Takes what SDL reported since the last pump into the snapshot, and the pads' and the
// mouse's present state. Called by the event pump only.
void CommitInput();
// True once StartInput has started SDL's input side.
bool InputStarted();
}  // namespace plat::detail
