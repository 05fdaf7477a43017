// The game's reproducible random generator: a 15-bit state in CTheGame::seed, reseeded with
// 1 on every level load (CTheGame::SetSeed). Sound variants use the runtime's rand instead.
#pragma once

// The next value, 0 .. 32767; it is also the state for the next draw.
int GameRandom();
