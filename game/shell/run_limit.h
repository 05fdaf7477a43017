// A run of a fixed number of logic ticks, for running the game where nobody watches:
// with $ZEMBRA_RUN_TICKS=N the game draws one frame after its N-th tick, saves it as
// PNG to $ZEMBRA_RUN_PNG (when set), says where on standard output and closes its window.
#pragma once

// Called after every logic tick; true once the limit was reached (the frame is drawn
// and saved and the close request posted).
bool RunLimitReached(long ticks_done);
