// The game program: one process, one window, one thread.
#include "shell/kezo_main.h"

int main() { return KezoMain(); }
