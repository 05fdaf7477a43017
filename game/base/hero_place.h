// Where the hero stands, for the root class, which lies below the hero's own code. Defined by
// the hero (hero/kezo_run.cpp).
#pragma once

// The hero's position into *x, *y; false, with both 0, while there is no hero.
bool HeroPlace(double* x, double* y);
