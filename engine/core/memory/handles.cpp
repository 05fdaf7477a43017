// The handle table: 32-bit handles ((number << 16) | index) that stand for a
// value, count references and call a release callback at the last release.
#include "memory_internal.h"

QEL_API qelCHandle* qellpHMemory = nullptr;
QEL_API DWORD qeldwHUsed = 0;

namespace qelmem {

DWORD* g_lpdwHFree = nullptr;
DWORD g_dwHFree = 0;
// How many entries of the free stack are committed: the stack never gives pages back,
// so a stack that empties and fills again commits nothing anew.
DWORD g_dwHFreeCommitted = 0;
DWORD g_dwHNumber = 0x1234;
DWORD g_nHCurrent = 0;
DWORD g_nHMax = 0;

void InitHandles() {
  CArena* lpArena = g_Arenas[kArenaVirtualAlloc];
  qellpHMemory = static_cast<qelCHandle*>(lpArena->Alloc(256, kHandleTableBytes));
  g_lpdwHFree = static_cast<DWORD*>(lpArena->Alloc(0, kHandleFreeBytes));
  g_dwHFree = 0;
  g_dwHFreeCommitted = 0;
  g_dwHNumber = 0x1234;
  g_nHCurrent = g_nHMax = 0;
  if (!qellpHMemory) {
    qeldwHUsed = 0;
    return;
  }
  // Record 0 is never handed out, so no valid handle has index 0.
  qellpHMemory[0] = qelCHandle{0, 0x1234, 0, 0, nullptr};
  qeldwHUsed = 1;
}

void FiniHandles() {
  CArena* lpArena = g_Arenas[kArenaVirtualAlloc];
  if (qellpHMemory) lpArena->Free(qellpHMemory, kHandleTableBytes);
  if (g_lpdwHFree) lpArena->Free(g_lpdwHFree, kHandleFreeBytes);
  qellpHMemory = nullptr;
  g_lpdwHFree = nullptr;
  qeldwHUsed = 0;
  g_dwHFree = 0;
  g_dwHFreeCommitted = 0;
}

}  // namespace qelmem

using namespace qelmem;

void qeliMemInit();

qelHANDLE qelHndCreate(qelHNDVALUE dwValue, qelRELEASECALLBACK ReleaseCallback) {
  if (!g_fMemReady) qeliMemInit();
  if (!qellpHMemory) return 0;
  DWORD dwHIndex = 0;
  if (g_dwHFree) {
    dwHIndex = g_lpdwHFree[--g_dwHFree];
  } else {
    if (!qelMEM_CHECK(qeldwHUsed < 0x10000, qelMsgOutOfRange)) return 0;
    // The table's committed part grows one record at a time.
    bool fGrown = g_Arenas[kArenaVirtualAlloc]->Resize(qellpHMemory, (qeldwHUsed + 1) * sizeof(qelCHandle),
                                                       qeldwHUsed * sizeof(qelCHandle));
    if (!qelMEM_CHECK(fGrown, qelMsgUnexpectedValue)) return 0;
    dwHIndex = qeldwHUsed++;
  }
  qelCHandle* lpHandle = &qellpHMemory[dwHIndex];
  if (!qelMEM_CHECK(lpHandle != 0, qelMsgUnexpectedValue)) return 0;
  lpHandle->m_dwValue = dwValue;
  lpHandle->m_ReleaseCallback = ReleaseCallback;
  lpHandle->m_fLocked = 0;
  lpHandle->m_wRefCount = 1;
  lpHandle->m_wNumber = static_cast<WORD>(g_dwHNumber);
  if (++g_nHCurrent > g_nHMax) g_nHMax = g_nHCurrent;
  qelHANDLE hHandle = (g_dwHNumber << 16) | dwHIndex;
  g_dwHNumber = (g_dwHNumber + 1) & 0xFFFF;
  return hHandle;
}

qelHANDLE qelHndRelease(qelHANDLE hHandle, DWORD dwParam) {
  if (!hHandle) return 0;
  DWORD dwHIndex = hHandle & 0xFFFF;
  if (!qelMEM_CHECK(qelHndIsValid (hHandle), qelMsgInvalidParameter)) return 0;
  qelMEM_CHECK(!qellpHMemory [dwHIndex].m_fLocked, qelMsgUnexpectedValue);
  qelCHandle& record = qellpHMemory[dwHIndex];
  if (--record.m_wRefCount > 0) return 0;
  if (record.m_ReleaseCallback) record.m_ReleaseCallback(record.m_dwValue, dwParam);
  record.m_wNumber = 0;
  // The free stack's committed part grows, a page at a time, as it first deepens.
  bool fRoom = g_dwHFree < g_dwHFreeCommitted;
  if (!fRoom) {
    fRoom = g_Arenas[kArenaVirtualAlloc]->Resize(g_lpdwHFree, (g_dwHFree + 1) * sizeof(DWORD),
                                                 g_dwHFreeCommitted * sizeof(DWORD));
    if (fRoom) g_dwHFreeCommitted = ((g_dwHFree + 1) * sizeof(DWORD) + kPageSize - 1) / kPageSize * kPageSize / sizeof(DWORD);
  }
  if (qelMEM_CHECK(fRoom, qelMsgUnexpectedValue)) g_lpdwHFree[g_dwHFree++] = dwHIndex;
  if (g_nHCurrent) --g_nHCurrent;
  return 0;
}

DWORD qelHndIsValid(qelHANDLE hHandle) {
  DWORD dwHIndex = hHandle & 0xFFFF;
  if (!qellpHMemory || dwHIndex >= qeldwHUsed || qellpHMemory[dwHIndex].m_wNumber != (hHandle >> 16)) return 0;
  return qellpHMemory[dwHIndex].m_wRefCount;
}
