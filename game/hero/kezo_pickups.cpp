// Power-ups taken by the hero. Until the power-ups exist in a level, taking one changes
// nothing.
#include "hero/kezo.h"

void CKezo::TakePowerUp(int, double, CTheGame*) {}
