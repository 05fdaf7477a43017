// The engine start on the window-creation message: the root object and the
// classes, initialised in three passes.
#include <cstring>
#include <new>

#include "korvel_Par.h"
#include "korvel_System.h"
#include "lifecycle_internal.h"

namespace qeli_life {
namespace {

// The class's procedure, when it has one, may refuse by clearing m_bContinue;
// otherwise the class is initialised.
void InitializeWithProc(qelCClass* lpClass, qelCClass::CExData* lpExData) {
  if (lpClass->m_lpWinProc) {
    lpClass->m_lpWinProc(lpExData);
    if (!lpExData->m_bContinue) return;
  }
  qelCManager::InitializeClass(lpClass);
}

bool HasEngineName(const qelCClass* lpClass) {
  return lpClass->m_lpszName && std::strncmp(lpClass->m_lpszName, "qelC", 4) == 0;
}

// Classes with a procedure first (they set up what the others use, such as the
// mounted volumes), then the engine's own, then the rest, each in registration order.
void InitializeClasses(qelCClass::CExData* lpExData) {
  for (int nPass = 1; nPass <= 3; ++nPass) {
    for (qelCClass* lpClass = qelCManager::m_lpFirstRegisteredClass; lpClass && lpExData->m_bContinue;
         lpClass = lpClass->m_lpNextClass) {
      if (lpClass->m_bInitialized) continue;
      if (nPass == 1 && !lpClass->m_lpWinProc) continue;
      if (nPass == 2 && !HasEngineName(lpClass)) continue;
      InitializeWithProc(lpClass, lpExData);
    }
  }
}

void CreateRoot() {
  try {
    // Being the first object, it becomes the root.
    qelNEW qelCObject(nullptr, "qelObjectManager");
  } catch (const std::bad_alloc&) {
    // The first object the program makes becomes the root instead.
    qelLOG('E', "no memory for the root object");
  }
}

}  // namespace

void StartEngine(qelCClass::CExData* lpExData) {
  qelCHECK_TEXT(!qelIsEngineInitialized(), "!qelIsEngineInitialized ()", qelMsgUnexpectedValue,
                qelMsgAssertionFailed);
  // A second start would hang a second root below the first and take the next
  // window for the engine's: the running engine stays as it is.
  if (qelIsEngineInitialized()) return;
  // COM needs no initialisation on this system.
  qelCManager::m_bEngineReady = 1;
  g_hWndMain = lpExData->m_hWnd;
  LogInfoHeader();
  qelLOG('T', "QEL CREATE BEGIN");
  if (qelIsDebuggerPresent() && fEnumOnce) {
    LogCodeParameters();
    fEnumOnce = 0;
  }
  qelCClass* lpRootClass = &qelCObject::m_rtcqelCObject;
  if (!lpRootClass->m_bInitialized) InitializeWithProc(lpRootClass, lpExData);
  CreateRoot();
  InitializeClasses(lpExData);
  qelLOG('T', "QEL CREATE END");
  qelLOG('I', "Application %s (%s), modules loaded:", qelCPar::GetApplicationName().c_str(),
         qelCPar::GetApplicationSubName().c_str());
  qeliEnumModules();
}

}  // namespace qeli_life
