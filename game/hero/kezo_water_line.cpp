/*
 * Scans a level's records from number 1 and stores the first active WaterLine's y in dWaterLine,
 * or 130000 without one.
 */
#include <vidrane/level.h>

#include "hero/kezo.h"

namespace {
constexpr double kNoWater = 130000.0;
}

void CKezo::TakeWaterLine(Level& level) {
  dWaterLine = kNoWater;
  const int type = level.typenum("WaterLine");
  if (type == 0) return;
  for (int n = 1; n < level.size; ++n) {
    const Lobject& record = level[n];
    if (record.type_number() == type && record.is_active()) {
      dWaterLine = record.y;
      return;
    }
  }
}
