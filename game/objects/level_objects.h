// The level objects' part of the level flow: the level's power-up spawner and the look
// that offers the records around the view to their builders once per game step.
#pragma once

class qelCIni;

// The count of the level's reserved records in use: the preparation fills chests and
// flyers' routes from the first of them, the power-up spawner drops into the rest.
extern int g_nPreparedObjects;

// A new power-up spawner for the level about to be loaded (it gets the level with the
// managers' second pass).
void CreatePowerUpSpawner();
// Deletes the level's power-up spawner and its power-ups.
void ReleaseLevelObjects();
// Offers the records within 270 x 150 of the view to their builders.
void BuildAroundView();
