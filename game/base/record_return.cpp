/*
 * Takes an object's record number, sets the active bit of that record and then tells the level
 * which record changed.
 */
#include "base/record_return.h"

#include <vidrane/level.h>

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/the_game.h"
#include "korvel_Diag.h"

void GiveRecordBack(CTheGame& object, const char* message) {
  const int number = object.idWLevelu;
  qelCHECK_TEXT(number > 0, "idWLevelu>0", message, qelMsgAssertionFailed);
  if (number <= 0) return;
  Level* level = object.lpLevel ? object.lpLevel : g_lpLevel;
  // Valid numbers run from 1 to size - 1: with size 10, 9 passes and 10 is reported.
  if (!level || number >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "%s: record %d is not a record of the level", message,
                          number);
    return;
  }
  (*level)[number].type |= Lobject::type_active;
  level->update(number);
}
