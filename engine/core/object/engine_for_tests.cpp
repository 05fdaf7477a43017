// A windowless engine start and stop for tests and small programs: the engine counts
// as ready and the object tree has its root, until the window-driven start exists.
#include "korvel_Object.h"
#include "object_check.h"

qelCObject* qeliStartEngineForTests() {
  if (qelIsEngineInitialized ()) {
    qeliOBJECT_FAILED("!qelIsEngineInitialized ()", qelMsgUnexpectedValue);
    return qelCManager::m_lpNodeTreeTop;
  }
  qelCManager::m_bEngineReady = 1;
  if (!qelCManager::m_lpNodeTreeTop) qelNEW qelCObject(nullptr, "qelObjectManager");
  return qelCManager::m_lpNodeTreeTop;
}

void qeliStopEngineForTests() {
  if (qelIsEngineInitialized ()) delete qelCManager::m_lpNodeTreeTop;
  qelCManager::m_lpNodeTreeTop = nullptr;
  qelCManager::m_bEngineReady = 0;
}
