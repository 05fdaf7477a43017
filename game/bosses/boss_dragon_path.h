// The dragon's head path: one point per neck frame (0 .. 80), at twice the scale of the
// offsets from the dragon's place. Frames 0 and 80 put the head on the ground, 20 and 50
// hold it fully raised, 35 is a dip midway.
#pragma once

struct DragonPathPoint {
  short x;
  short y;
};

// The point of a neck frame; a frame outside the path gives its nearer end.
const DragonPathPoint& DragonHeadPathPoint(int neckFrame);
