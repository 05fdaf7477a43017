// Offers a level record to a manager's builder as the level does: the record being built,
// its number, level and sprite in the statics of Buildable. For tests that drive a builder
// with a record of their own making.
#pragma once
#include "base/globals.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace record_builder {

// The number of bo_mustupdate raises the build made.
inline int Build(Buildable& manager, Lobject& record, int number) {
  Buildable::bo = &record;
  Buildable::bo_num = number;
  Buildable::bo_master = g_lpLevel;
  Buildable::bo_spr = &g_lpLevel->sprites.soper(record.sprite);
  Buildable::bo_mustupdate = 0;
  manager.builder();
  return Buildable::bo_mustupdate;
}

// A copy of the first record of a type in the level being played.
inline Lobject CopyOf(const char* type, int* number = nullptr) {
  const int t = g_lpLevel->typenum(type);
  for (int n = 1; n < g_lpLevel->size; ++n)
    if (g_lpLevel->objects[n].type_number() == t) {
      if (number) *number = n;
      return g_lpLevel->objects[n];
    }
  return Lobject{};
}

}  // namespace record_builder
