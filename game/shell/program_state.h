// The program-wide state back to its values at program start, for a second game in the
// same process (the tests and the benchmark run several).
#pragma once

void ResetProgramState();
