// The frame-statistics line of the unoptimised release program: frame rate and cap, sound
// memory, frame number, free sound sources and run-list size (the frame number alone while
// a demo is recorded), drawn white on black in the bitmap font at the view's top-left
// corner. Nothing in the program draws it.
#pragma once
#include <string>

class Screen;

// The line as it is drawn now.
std::string DebugOverlayLine();
// Draws the line onto screen, over what the frame holds there (lines wrap as the bitmap
// font's texts do). 1 when drawn; 0 without the font.
int DrawDebugOverlay(Screen& screen);
