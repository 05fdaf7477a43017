// The engine stop on the window-destruction message: the classes newest first,
// then the root and whatever was left under it.
#include <exception>

#include "lifecycle_internal.h"
#include "platform/fault.h"

namespace {

using qeli_life::ClassName;

// A processor fault or an exception inside the work ends it early: false.
template <class F>
bool RunGuarded(F&& work) {
  try {
    return plat::Guarded(work);
  } catch (...) {
    return false;
  }
}

LPCSTR ObjectName(const qelCObject* lpObject) { return lpObject->GetName() ? lpObject->GetName() : "<unnamed>"; }

// Objects still under the root are reported and kept, and the root with them:
// their owners may still delete them.
void ReportOrDeleteRoot() {
  qelCObject* lpRoot = qelCManager::m_lpNodeTreeTop;
  if (!lpRoot) return;
  if (!lpRoot->GetChild()) {
    delete lpRoot;
    return;
  }
  unsigned nCount = 0;
  for (qelCObject* lpChild = lpRoot->GetChild(); lpChild; lpChild = lpChild->GetNext(), ++nCount)
    qelLOG('W', "undeleted object %s of class %s", ObjectName(lpChild), ClassName(lpChild->GetClass()));
  qelLOG('W', "%u undeleted objects found in root", nCount);
}

// What a stop that failed half-way left on the quit chain is taken off it uncalled.
void ForgetInitializedClasses() {
  while (qelCClass* lpClass = qelCManager::m_lpLastInitializedClass) {
    qelCManager::m_lpLastInitializedClass = lpClass->m_lpNextToQuit;
    lpClass->m_lpNextToQuit = nullptr;
    lpClass->m_bInitialized = 0;
  }
}

}  // namespace

void qelCManager::DeleteTree(qelCClass::CExData* lpExData) {
  qelLOG('T', "QEL DESTROY BEGIN");
  // Each class leaves the chain as it is done, so a fault further on leaves the
  // chain holding exactly the classes not yet stopped.
  while (qelCClass* lpClass = m_lpLastInitializedClass) {
    bool fOk = true;
    if (lpClass->m_bInitialized && lpClass->m_lpWinProc)
      fOk = RunGuarded([&] { lpClass->m_lpWinProc(lpExData); });
    if (fOk)
      qelLOG('T', "class %s deinitialized", ClassName(lpClass));
    else
      qelLOG('e', "deinitialization of class %s failed", ClassName(lpClass));
    m_lpLastInitializedClass = lpClass->m_lpNextToQuit;
    lpClass->m_lpNextToQuit = nullptr;
    lpClass->m_bInitialized = 0;
  }
  ReportOrDeleteRoot();
}

namespace qeli_life {

void StopEngine(qelCClass::CExData* lpExData) {
  if (!RunGuarded([&] { qelCManager::DeleteTree(lpExData); })) {
    qelLOG('e', "QEL DESTROY FAILED");
    ForgetInitializedClasses();
  }
  qelCManager::m_lpNodeTreeTop = nullptr;
  g_hWndMain = nullptr;
  qelCManager::m_bEngineReady = 0;
  qelLOG('T', "QEL DESTROY END");
  // COM needs no uninitialisation on this system.
}

}  // namespace qeli_life
