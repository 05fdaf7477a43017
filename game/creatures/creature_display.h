// The display step that the creatures with their own sprite choice share: the current
// sprite at its frame, drawn behind the hero exactly while the hero carries the creature
// facing left.
#pragma once

class CGroundCreature;

void DisplayCreatureAt(CGroundCreature& creature, double px);
