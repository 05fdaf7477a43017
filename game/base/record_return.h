// Giving a placed object's record back to its level: the record becomes active again and
// the level takes the change, so that a later build places the same object anew.
#pragma once

class CTheGame;

// message names the object in the report of an object that holds no record (number 0);
// a number the level does not hold is reported by the record check.
void GiveRecordBack(CTheGame& object, const char* message);
