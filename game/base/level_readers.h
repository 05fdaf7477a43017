// The ini readers every level load opens and every unload deletes (null between levels),
// and the name of the level the last load took. The level flow (shell/level_load.cpp) opens
// them; the objects read their tuning from them.
#pragma once

class qelCIni;

extern qelCIni* g_lpIniKezo;           // "Kezo.ini"
extern qelCIni* g_lpIniStwory;         // "Stwory.ini"
extern qelCIni* g_lpIniShadow;         // "Shadow.ini"
extern qelCIni* g_lpIniBoard;          // "Board.ini"
extern qelCIni* g_lpIniNut;            // "Nut.ini"
extern qelCIni* g_lpIniFoodIndicator;  // "FoodIndicator.ini"

// The name of the level the last load took (empty before the first load).
const char* CurrentLevelName();
void SetCurrentLevelName(const char* name);
