// The pause between game over and the return to the menu: while the music source plays a
// tune that ends by itself. A looping tune never ends, so it does not hold the game; nor
// does anything while sound is off. The wait ends after kGameOverWaitMs at the latest, and
// window messages are handled meanwhile (a quit message is kept for the main loop).
#pragma once

inline constexpr unsigned kGameOverWaitMs = 3000;

// What the wait asks of the sound service (tests give their own answers).
struct SourceQuery {
  bool (*soundOn)();
  int (*playing)(int source);
  int (*looping)(int source);  // non-zero when the source plays a loop
};

// Waits as above on the source; returns the milliseconds waited. query null: the sound
// service's answers.
unsigned WaitForSourceToEnd(int source, unsigned limitMs = kGameOverWaitMs, const SourceQuery* query = nullptr);
