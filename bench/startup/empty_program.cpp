// A program that links the release engine and does nothing else: its run time is the
// engine library's load and unload.
#include "korvel_System.h"

int main() { return qelGetTime() < 0 ? 1 : 0; }
