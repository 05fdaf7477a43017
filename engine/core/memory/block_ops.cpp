// What both flavours do on a block once it exists: free, add a reference, resize
// in place inside the reservation, and read its size and flags; and the steps
// that both flavours' allocators share.
#include <algorithm>
#include <cstring>

#include "memory_internal.h"

namespace qelmem {

namespace {

DWORD ReadRef(const qelCMemEntry* lpEntry) {
  DWORD dwRef = 0;
  std::memcpy(&dwRef, BlockStart(lpEntry), sizeof dwRef);
  return dwRef;
}

}  // namespace

bool SettleBlock(qelCMemEntry* lpEntry, DWORD dwRef, DWORD dwArena, void* lpArenaMem, std::size_t uArenaMax) {
  BYTE* block = static_cast<BYTE*>(lpArenaMem) + BlockLead(dwArena);
  // Blocks outside the pool are remembered, so that a pointer can be checked
  // before anything in front of it is read.
  if (dwArena != kArenaSmartMem && !RegisterBlock(block)) {
    g_Arenas[dwArena]->Free(lpArenaMem, dwArena == kArenaVirtualAlloc ? uArenaMax : 0);
    return false;
  }
  std::memcpy(block, &dwRef, sizeof dwRef);
  lpEntry->m_lpMem = block;
  lpEntry->m_wFlags = static_cast<WORD>(lpEntry->m_wFlags | dwArena);
  return true;
}

void CopyBlockData(const qelCMemEntry* lpOld, void* lpNew, DWORD dwSize) {
  qelCMemEntry* lpNewEntry = ValidBlockEntry(lpNew);
  // A discarded block has no data to carry over, and a discardable block gets its
  // data only through its reload callback.
  if (!lpNewEntry || IsDiscarded(lpOld) || IsDiscarded(lpNewEntry)) return;
  // A protected read-only target is opened for the copy.
  bool readOnly = kProtectBlocks && TypeOf(lpNewEntry) == qelMEMREADONLY;
  CArena* lpArena = g_Arenas[ArenaOf(lpNewEntry)];
  std::size_t span = static_cast<std::size_t>(lpNewEntry->m_dwSize) + kOverhead + BlockLead(ArenaOf(lpNewEntry));
  if (readOnly) lpArena->Unprotect(ArenaBase(lpNewEntry), span);
  std::memcpy(lpNew, DataOf(lpOld), std::min(lpOld->m_dwSize, dwSize));
  if (readOnly) lpArena->Protect(ArenaBase(lpNewEntry), span);
}

void* ServeFixedBlock(std::size_t uBlockBytes, std::size_t uReserved, DWORD& dwArena) {
  dwArena = kArenaSmartMem;
  if (!kFastBlocks)
    if (void* lpMem = g_Arenas[kArenaSmartMem]->Alloc(uBlockBytes, 0)) return lpMem;
  dwArena = kArenaSystemHeap;
  if (void* lpMem = g_Arenas[kArenaSystemHeap]->Alloc(uBlockBytes + BlockLead(kArenaSystemHeap), 0)) return lpMem;
  dwArena = kArenaVirtualAlloc;
  const std::size_t lead = BlockLead(kArenaVirtualAlloc);
  return g_Arenas[kArenaVirtualAlloc]->Alloc(uBlockBytes + lead, uReserved + lead);
}

}  // namespace qelmem

using namespace qelmem;

void* qelMemFree(void* lpMem) {
  if (!lpMem) return nullptr;
  qelCMemEntry* lpEntry = CheckBlockAndGuard(lpMem);
  if (!lpEntry) return nullptr;
  qelMEM_CHECK(lpEntry->m_wRefCount >= 1, qelMsgUnexpectedValue);
  qelMEM_CHECK(lpEntry->m_wLockCount == 0, qelMsgLockedData);
  if (lpEntry->m_wRefCount > 1) {
    --lpEntry->m_wRefCount;
    return nullptr;
  }
  lpEntry->m_wRefCount = 0;
  CMemTimer timer;
  DWORD arena = ArenaOf(lpEntry);
  DWORD dwRef = ReadRef(lpEntry);
  CArena* lpArena = g_Arenas[arena];
  if (arena != kArenaSmartMem) UnregisterBlock(BlockStart(lpEntry));
  lpArena->Free(ArenaBase(lpEntry), arena == kArenaVirtualAlloc ? ArenaMax(lpEntry) : 0);
  UnlinkEntry(lpEntry);
  lpArena->m_dwStatNowUsed -= lpEntry->m_dwSize;
  lpEntry->m_lpMem = nullptr;
  DeleteEntry(lpEntry, dwRef);
  lpArena->m_dwlStatAllocTime += timer.Elapsed();
  return nullptr;
}

void* qelMemAddRef(void* lpMem) {
  qelCMemEntry* lpEntry = CheckBlockAndGuard(lpMem);
  if (!lpEntry) return lpMem;
  if (qelMEM_CHECK(lpEntry->m_wRefCount < 0xffff, qelMsgOutOfRange)) ++lpEntry->m_wRefCount;
  return lpMem;
}

void* qelMemResize(void* lpMem, DWORD dwNewSize) {
  // Whatever fails, the block keeps its place and its size: the pointer handed in is returned.
  qelCMemEntry* lpEntry = CheckBlock(lpMem);
  if (!lpEntry) return lpMem;
  if (!qelMEM_CHECK((lpEntry->m_wFlags & qelMEMTYPE) == qelMEMRESIZEABLE, qelMsgIllegalOperation))
    return lpMem;
  CheckGuard(lpEntry);
  qelMEM_CHECK(lpEntry->m_wLockCount == 0, qelMsgLockedData);
  const DWORD dwOverhead = kOverhead;
  if (!qelMEM_CHECK_TEXT(static_cast<std::uint64_t>(dwNewSize) + dwOverhead <=
                             static_cast<std::uint64_t>(lpEntry->m_wPagesMax) * 0x1000,
                         "dwNewSize + dwOverhead <= ((DWORD) lpEntry->m_wPagesMax * 0x1000)", qelMsgOutOfRange))
    return lpMem;
  CArena* lpArena = g_Arenas[ArenaOf(lpEntry)];
  std::size_t lead = BlockLead(ArenaOf(lpEntry));
  lpArena->m_dwStatNowUsed -= lpEntry->m_dwSize;
  BOOL fResizeResult = lpArena->Resize(ArenaBase(lpEntry), std::size_t{dwNewSize} + dwOverhead + lead,
                                       std::size_t{lpEntry->m_dwSize} + dwOverhead + lead);
  if (qelMEM_CHECK(fResizeResult, qelMsgUnexpectedValue)) {
    lpEntry->m_dwSize = dwNewSize;
    WriteGuard(lpEntry);
  }
  lpArena->m_dwStatNowUsed += lpEntry->m_dwSize;
  return lpMem;
}

DWORD qelMemSize(void* lpMem) {
  qelCMemEntry* lpEntry = CheckBlockAndGuard(lpMem);
  return lpEntry ? lpEntry->m_dwSize : 0;
}

DWORD qelMemFlags(void* lpMem) {
  qelCMemEntry* lpEntry = CheckBlockAndGuard(lpMem);
  return lpEntry ? lpEntry->m_wFlags : 0;
}
