// The pause while the music source finishes a tune that ends by itself: at game over before
// the return to the menu, and at the end of the outro. The sound service's bounded wait
// (KezoSoundRuler::WaitWhilePlaying: never for a loop, never with sound off, never longer
// than its cap), with the window's messages handled meanwhile; a quit message ends the wait
// and is put back for the main loop.
#pragma once

void WaitForMusicToEnd(int source);

// One pass over the window's messages; false (the quit message put back) when the program
// is asked to quit. The pump of the wait above.
bool HandleWindowMessages(void* context);
