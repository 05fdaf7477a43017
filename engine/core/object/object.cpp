// The root class of engine objects: creation, the tree links, flags and names.
#include <cstring>
#include <new>

#include "korvel_Object.h"
#include "object_check.h"
#include "platform/process.h"

qelCClass qelCObject::m_rtcqelCObject("qelCObject", static_cast<DWORD>(sizeof(qelCObject)), nullptr, nullptr,
                                      qelBUILD_KIND);

qelCObject::qelCObject() : qelCObject(nullptr, nullptr) {}

qelCObject::qelCObject(qelCObject* lpParent, LPCSTR lpszName)
    : m_lpOParent(lpParent),
      m_lpOChild(nullptr),
      m_lpONext(nullptr),
      m_lpOPrevious(nullptr),
      m_lpszOName(lpszName ? lpszName : "UnnamedObject"),
      m_dwOFlags(0),
      m_hOValidation(0) {
  if (!qelIsEngineInitialized ()) qeliOBJECT_FAILED("qelIsEngineInitialized ()", qelMsgEngineNotInitialized);
  m_hOValidation = qelHndCreate(reinterpret_cast<qelHNDVALUE>(this), nullptr);

  qelCObject* lpRoot = qelCManager::m_lpNodeTreeTop;
  if (!lpRoot) {
    // The first object is the root and hangs nowhere.
    qelCManager::m_lpNodeTreeTop = this;
    m_lpOParent = nullptr;
    return;
  }
  qelCObject* lpObject = this;
  // A stale parent pointer may even name this object, now living at its address.
  if (lpObject->m_lpOParent &&
      (lpObject->m_lpOParent == this || !IsLiveObject(lpObject->m_lpOParent))) {
    qeliOBJECT_FAILED("lpObject->m_lpOParent", qelMsgUnexpectedValue);
    // Linking into a dead parent would write into freed memory: the root takes it.
    m_lpOParent = nullptr;
  }
  LinkFirstUnder(m_lpOParent ? m_lpOParent : lpRoot);
}

qelCObject::~qelCObject() {
#if defined(QEL_DIAGNOSTIC)
  if (!IsLiveObject(this)) qeliOBJECT_FAILED("this", qelMsgInvalidObjectPointer);
#endif
  // Each child unlinks itself in its destructor, so the next one moves up.
  while (m_lpOChild) delete m_lpOChild;
  Unlink();
  qelHndRelease(m_hOValidation, 0);
  m_hOValidation = 0;
  if (m_dwOFlags & OF_DYNAMICNAME) {
    if (!(m_lpszOName != 0)) qeliOBJECT_FAILED("m_lpszOName != 0", qelMsgUnexpectedValue);
    m_lpszOName = static_cast<LPCSTR>(qelMemFree(const_cast<LPSTR>(m_lpszOName)));
  }
  // A deleted root must not take the next objects in as children.
  if (qelCManager::m_lpNodeTreeTop == this) qelCManager::m_lpNodeTreeTop = nullptr;
}

// The release flavour's one-argument operator new lives with the release variants.
#if defined(QEL_DIAGNOSTIC)
void* qelCObject::operator new(std::size_t nSize, LPCSTR lpszFile, int nLine) {
  void* p = qelsidqelMem::Create(qelSID(lpszFile, static_cast<unsigned>(nLine), "<unavailable>", 'A'))
                .qelsidqelMemAlloc(static_cast<DWORD>(nSize), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  if (!p) throw std::bad_alloc();
  return p;
}

void qelCObject::operator delete(void* lpObject, LPCSTR, int) { qelMemFree(lpObject); }
#endif

void qelCObject::operator delete(void* lpObject) { qelMemFree(lpObject); }

void qelCObject::Unlink() {
  if (m_lpOPrevious) m_lpOPrevious->m_lpONext = m_lpONext;
  if (m_lpONext) m_lpONext->m_lpOPrevious = m_lpOPrevious;
  if (m_lpOParent && m_lpOParent->m_lpOChild == this) m_lpOParent->m_lpOChild = m_lpONext;
  m_lpONext = nullptr;
  m_lpOPrevious = nullptr;
}

void qelCObject::LinkFirstUnder(qelCObject* lpParent) {
  m_lpOParent = lpParent;
  m_lpOPrevious = nullptr;
  m_lpONext = lpParent->m_lpOChild;
  if (m_lpONext) m_lpONext->m_lpOPrevious = this;
  lpParent->m_lpOChild = this;
}

int qelCObject::InsertChild(qelCObject* lpChild) {
  if (!IsLiveObject(lpChild)) {
    qeliOBJECT_FAILED("lpChild", qelMsgInvalidParameter);
    return 0;
  }
  // An object cannot hang below itself: the subtree would leave the tree as a ring.
  for (const qelCObject* lpAbove = this; lpAbove; lpAbove = lpAbove->m_lpOParent) {
    if (lpAbove == lpChild) {
      qeliOBJECT_FAILED("lpChild is not this object or above it", qelMsgInvalidParameter);
      return 0;
    }
  }
  lpChild->Unlink();
  lpChild->LinkFirstUnder(this);
  return 1;
}

LPARAM qelCObject::EnumChilds(ENUMCALLBACK lpCallback, LPARAM lValue) {
  if (!lpCallback) {
    qeliOBJECT_FAILED("lpCallback", qelMsgInvalidParameter);
    return lValue;
  }
  // The next child is taken first, so the callback may delete the one it is given.
  for (qelCObject* lpChild = m_lpOChild; lpChild;) {
    qelCObject* lpNext = lpChild->m_lpONext;
    lValue = lpCallback(lpChild, lValue);
    lpChild = lpNext;
  }
  return lValue;
}

LPARAM qelForAllObjects(qelCObject::ENUMCALLBACK lpCallback, LPARAM lValue) {
  qelCObject* lpRoot = qelCManager::m_lpNodeTreeTop;
  return lpRoot ? lpRoot->EnumChilds(lpCallback, lValue) : lValue;
}

void qelCObject::ChangeFlags(DWORD dwNewFlags) {
  DWORD dwOldFlags = m_dwOFlags & OF_PRIVATEMASK;
  m_dwOFlags = dwNewFlags;
  if (!((m_dwOFlags & OF_PRIVATEMASK) == dwOldFlags)) {
    qeliOBJECT_FAILED("(m_dwOFlags & OF_PRIVATEMASK) == dwOldFlags", qelMsgInvalidParameter);
    // The engine's bits say who owns the name: they keep their old state.
    m_dwOFlags = (m_dwOFlags & OF_USERMASK) | dwOldFlags;
  }
}

void qelCObject::SetFlag(DWORD dwMask) { ChangeFlags(m_dwOFlags | dwMask); }
void qelCObject::ClearFlag(DWORD dwMask) { ChangeFlags(m_dwOFlags & ~dwMask); }
void qelCObject::ToggleFlag(DWORD dwMask) { ChangeFlags(m_dwOFlags ^ dwMask); }

DWORD qelCObject::GetFlags(DWORD dwMask) const {
  if (!((dwMask & OF_PRIVATEMASK) == 0)) qeliOBJECT_FAILED("(dwMask & OF_PRIVATEMASK) == 0", qelMsgInvalidParameter);
  return m_dwOFlags & dwMask;
}

LPCSTR qelCObject::SetName(LPCSTR lpszName) {
  bool bReadable = plat::IsReadableString(lpszName);
  if (!bReadable) qeliOBJECT_FAILED_BASE("lpszName", qelMsgInvalidParameter, qelMsgInvalidStringPointer);
  bool bOwned = (m_dwOFlags & OF_DYNAMICNAME) != 0;
  if (bOwned && !plat::IsReadableString(m_lpszOName))
    qeliOBJECT_FAILED_BASE("m_lpszOName", qelMsgInvalidParameter, qelMsgInvalidStringPointer);
  // The copy is made before the old name goes, which may be the very text given.
  LPSTR lpszCopy = nullptr;
  if (bReadable) {
    size_t n = std::strlen(lpszName);
    lpszCopy = static_cast<LPSTR>(qelMemAlloc(static_cast<DWORD>(n + 1), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (lpszCopy) std::memcpy(lpszCopy, lpszName, n + 1);
  }
  if (bOwned) qelMemFree(const_cast<LPSTR>(m_lpszOName));
  m_lpszOName = lpszCopy;
  m_dwOFlags |= OF_DYNAMICNAME;
  return lpszCopy;
}
