// What an object is: its class, kind tests, the validity test and its details.
#include <cstddef>
#include <cstring>

#include "korvel_Object.h"
#include "object_check.h"
#include "platform/process.h"

namespace {
bool IsReadableClass(const qelCClass* lpClass) { return plat::IsReadable(lpClass, sizeof(qelCClass)); }
}  // namespace

qelCClass* qelCObject::GetClass() const { return &m_rtcqelCObject; }

int qelCObject::IsKindOf(const qelCClass* lpClass) const { return IsKindOf(lpClass, this); }

int qelCObject::IsKindOf(const qelCClass* lpClass, const qelCObject* lpObject) {
  if (!IsReadableClass(lpClass)) {
    qeliOBJECT_FAILED("lpClass", qelMsgInvalidParameter);
    return 0;
  }
  // A dead object has no class to ask for.
  if (!IsLiveObject(lpObject)) {
    qeliOBJECT_FAILED("lpObject", qelMsgImproperObjectKind);
    return 0;
  }
  const qelCClass* lpObjectClass = lpObject->GetClass();
  if (!IsReadableClass(lpObjectClass)) {
    qeliOBJECT_FAILED("lpObjectClass", qelMsgUnexpectedValue);
    return 0;
  }
  for (const qelCClass* c = lpObjectClass; c; c = c->m_lpBaseClass)
    if (c == lpClass) return 1;
  return 0;
}

qelCObject* qelCObject::CastCheck(const qelCClass* lpClass, qelCObject* lpObject) {
  int bIsKindOf = IsKindOf(lpClass, lpObject);
  if (!bIsKindOf) qeliOBJECT_FAILED("bIsKindOf", qelMsgImproperObjectKind);
  return lpObject;
}

int qelCObject::IsLiveObject(const qelCObject* lpObject) {
  if (!qelIsEngineInitialized ()) qeliOBJECT_FAILED("qelIsEngineInitialized ()", qelMsgEngineNotInitialized);
  if (!lpObject) return 0;
  // The object's bytes are copied through the kernel: the pointer may be stale or
  // wild, and must be judged without touching it.
  alignas(qelCObject) unsigned char abCopy[sizeof(qelCObject)];
  if (!plat::ReadMemory(lpObject, abCopy, sizeof abCopy)) return 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  constexpr std::size_t kHandleOffset = offsetof(qelCObject, m_hOValidation);
#pragma GCC diagnostic pop
  qelHANDLE hHandle;
  std::memcpy(&hHandle, abCopy + kHandleOffset, sizeof hHandle);

  DWORD dwIndex = hHandle & 0xFFFF;
  if (dwIndex >= qeldwHUsed) return 0;
  const qelCHandle& Record = qellpHMemory[dwIndex];
  if (Record.m_wNumber != (hHandle >> 16) || Record.m_wRefCount == 0) return 0;
  if (!qelHndIsValid(hHandle)) qeliOBJECT_FAILED("qelHndIsValid (hHandle)", qelMsgInvalidParameter);
  if (!!Record.m_fLocked) qeliOBJECT_FAILED("!qellpHMemory [((DWORD) hHandle) & 0xffff].m_fLocked", qelMsgLockedData);
  return Record.m_dwValue == reinterpret_cast<qelHNDVALUE>(lpObject);
}

#if defined(QEL_DIAGNOSTIC)
int qeliIsValidObjectPointer(const qelCObject* lpObject) { return qelCObject::IsLiveObject(lpObject); }
#endif

void qelCObject::GetDetails(std::string& strText) const {
  const qelCMemEntry* lpEntry = qelMemIsValid(const_cast<qelCObject*>(this), qeldMEMFINDENTRY);
  if (lpEntry) {
#if defined(QEL_DIAGNOSTIC)
    char szWhere[300];
    lpEntry->m_idWhere.GetFileLine(szWhere, sizeof szWhere);
    strText += "Object created in ";
    strText += szWhere;
    strText += "\n";
#endif
    // Release blocks carry no source id: there is nothing to say where.
  } else {
    strText += "<invalid object's mem entry>";
  }
  strText += "\n";
}
