// The pause between game over and the return to the menu: while the music source plays a
// tune that ends by itself. A looping tune never ends, so it does not hold the game; nor
// does anything while sound is off. The wait ends after kGameOverWaitMs at the latest, and
// window messages are handled meanwhile (a close request is kept for the main loop).
#pragma once

inline constexpr unsigned kGameOverWaitMs = 3000;

// Waits as above on the source; returns the milliseconds waited.
unsigned WaitForSourceToEnd(int source, unsigned limitMs = kGameOverWaitMs);
