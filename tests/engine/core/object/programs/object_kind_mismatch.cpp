// Registers, while it loads, one class record built as release and one built as
// debug, then lists the registry.
#include <cstdio>

#include "korvel_Object.h"

static qelCClass g_ReleaseBuilt("CReleaseBuilt", 16, &qelCObject::m_rtcqelCObject, nullptr, 'R');
static qelCClass g_DebugBuilt("CDebugBuilt", 16, &qelCObject::m_rtcqelCObject, nullptr, 'D');

int main() {
  for (qelCClass* c = qelCManager::m_lpFirstRegisteredClass; c; c = c->m_lpNextClass)
    std::printf("registered %s %c\n", c->GetName(), c->GetBuildKind());
  return 0;
}
