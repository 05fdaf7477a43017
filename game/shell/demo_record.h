// The demo writer's buffers (input words of recorded ticks). Nothing in the game asks for a
// recording yet, so the stand-in keeps no buffers.
#pragma once

void SetUpDemoBuffers();
void FreeDemoBuffers();
