#include "shell/demo_record.h"

void SetUpDemoBuffers() {}
void FreeDemoBuffers() {}
