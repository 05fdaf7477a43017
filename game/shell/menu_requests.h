// The requests that the menu and the Escape key leave for the shell: open or close the
// menu, start a new game or load one, and the menu's own wish to close. Each is served
// once, by whichever step comes first: the frame drawing, or the start of the next tick.
#pragma once

void ServeMenuRequests();
