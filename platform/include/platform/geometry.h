// Points and rectangles in the Windows shape, in whole pixels.
#pragma once
#include "platform/win_types.h"

struct POINT {
  LONG x;
  LONG y;
};

// Left and top are inside; right and bottom lie just outside.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
