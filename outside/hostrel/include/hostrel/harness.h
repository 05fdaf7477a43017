// Feeding the keyboard without a person, for tests and scripted runs: a key code of
// Kbd goes down or up as if the keyboard had reported it, and Kbd sees it from the next
// message pump (a PeekMessage of the main loop, or plat::harness::Pump) on.
#pragma once
#include "hostrel/api.h"

namespace hostrel_harness HOSTREL_API {
void feed_key(int code, bool down);
}  // namespace hostrel_harness
