// The level objects' part of the level flow: what every level load prepares for the
// managers, and the look that offers the records around the view to their builders once
// per game step.
#pragma once

class Level;
class qelCIni;

// The creatures' tuning ("Stwory.ini"), opened on every level load; null when it is not.
extern qelCIni* g_lpStworyIni;
// The next of the level's reserved records that a power-up drop fills.
extern int g_nShootIndex;

// Opens the creatures' ini, starts the level's power-up spawner and runs the managers'
// four passes (unload, level, load, registration) for the level.
void PrepareLevelObjects(Level* level);
// Deletes the level's power-up spawner and its power-ups.
void ReleaseLevelObjects();
// Offers the records within 270 x 150 of the view to their builders.
void BuildAroundView();
// Remembers a level object taken for good (value as the save slot keeps it): the next
// entries of this level leave it out. Kept for the run of the program until the save
// slots hold it.
void RememberDeletedObject(int recordNumber, int value);
int IsRememberedObject(const char* levelName, int recordNumber);
