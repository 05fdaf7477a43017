// The ground steps that walking creatures and falling objects share: the two feet probed
// along the tick's move, the slope between them, the lift out of what the object sank
// into, and resting on what it stands on (riding a carrier, pressing what reacts to a
// step). Each kind calls them with its own measures.
#pragma once

#include "base/the_game.h"

class Cmanager;

// What the two feet at (x ∓ halfWidth, footY) met on their move (dx, fall) through the
// platform map, and the owner at the point (x, pointY).
struct FeetProbe {
  CTheGame* left = nullptr;
  CTheGame* right = nullptr;
  CTheGame* point = nullptr;
  double dx = 0.0;  // one horizontal move for both feet: what is left of it after both
  double dyLeft = 0.0, dyRight = 0.0;
};

// Both feet walk the same dx in turn, each its own copy of fall; passMask lets through
// what the feet pass. The point owner is dropped when its kind has any of pointIgnoreAny;
// kinds with other rules clear it themselves.
FeetProbe ProbeFeet(Cmanager* platforms, double x, double footY, double halfWidth, double vx, double fall,
                    int passMask, double pointY, int pointIgnoreAny);

// The slope under the feet. On level ground (both feet fell as far) the returned fall is
// the left foot's; otherwise it is vy, and a mover on a gentle slope (the feet less than 6
// apart) rises or sinks with it by diff × vx / 6, on *py and on *alsoPy when given.
double FollowSlope(const FeetProbe& feet, double vx, double vy, double* py, double* alsoPy = nullptr);

// Whether a map owner holds an object that sank into it (null: any owner does).
using HoldsTest = bool (*)(const CTheGame* owner);

// Lifts *py a pixel at a time, at most limit times, while the platform map holds an owner
// at (x, *py − row) that holds passes; *alsoPy, when given, is lifted with it.
void LiftOutOfGround(Cmanager* platforms, double x, double* py, double row = 4.0, int limit = 64,
                     HoldsTest holds = nullptr, double* alsoPy = nullptr);

// Resting on below (null: nothing), whose kind bits were read as belowKind: on a carrier
// the position keeps its whole pixels and takes the carrier's fractions; one that reacts
// to a step is told it is stepped on.
void RestOn(CTheGame* below, int belowKind, double* px, double* py);
