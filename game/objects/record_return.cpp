/*
 * Hands an object's record back to the level by setting its active bit and updating the record,
 * while a number outside 1 to size - 1 changes nothing.
 */
#include "objects/record_return.h"

#include <vidrane/level.h>

#include "korvel_Diag.h"
#include "objects/object_manager.h"
#include "shell/globals.h"
#include "shell/the_game.h"

void GiveRecordBack(CTheGame& object, const char* message) {
  const int number = object.idWLevelu;
  qelCHECK_TEXT(number > 0, "idWLevelu>0", message, qelMsgAssertionFailed);
  if (number <= 0) return;
  // An object without a level of its own uses the global one.
  Level* level = object.lpLevel ? object.lpLevel : g_lpLevel;
  if (!level || number >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "%s: record %d is not a record of the level", message,
                          number);
    return;
  }
  (*level)[number].type |= Lobject::type_active;
  level->update(number);
}
