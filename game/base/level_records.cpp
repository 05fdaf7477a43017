/*
 * Turns record numbers, sprites and type names into checked answers for objects that follow links
 * between records.
 */
#include "base/level_records.h"

#include "base/object_manager.h"
#include "vidrane/level.h"

namespace level_records {

Lobject* At(Level* level, int n, const char* who) {
  if (!level || n <= 0 || n >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "%s: record %d is not a record of the level", who, n);
    return nullptr;
  }
  return &level->objects[n];
}

Sprite* SpriteOf(Level* level, const Lobject& record) { return level ? &level->sprites.soper(record.sprite) : nullptr; }

bool IsType(const Level* level, const Lobject& record, const char* typeName) {
  // Without a level the number is 0, and the test above 0 keeps it from matching a record typed 0.
  const int number = level ? level->typenum(typeName) : 0;
  return number > 0 && record.type_number() == number;
}

}  // namespace level_records
