// The tracked allocator: framed blocks with an entry each, freed by reference
// count, resized in place inside their reservation.
#include <algorithm>
#include <cstring>

#include "memory_internal.h"

void qeliMemInit();

namespace qelmem {

namespace {

// qelMEMDEFAULT, also when a caller's -1 was widened to all ones.
bool IsDefault(qelMEMPARAM value) { return value == qelMEMDEFAULT || value == ~qelMEMPARAM{0}; }

DWORD ReadRef(const qelCMemEntry* lpEntry) {
  DWORD dwRef = 0;
  std::memcpy(&dwRef, BlockStart(lpEntry), sizeof dwRef);
  return dwRef;
}

bool IsKnownType(DWORD dwFlags) {
  return ((dwFlags & qelMEMTYPE) == qelMEMFIXED) || ((dwFlags & qelMEMTYPE) == qelMEMRESIZEABLE) ||
         ((dwFlags & qelMEMTYPE) == qelMEMDISCARDABLE) || ((dwFlags & qelMEMTYPE) == qelMEMREADONLY);
}

}  // namespace

void* Allocate(const qelSID& where, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam) {
  if (!g_fMemReady) qeliMemInit();
  CMemTimer timer;
  if (dwFlags == qelMEMDEFAULT) dwFlags = qelMEMFIXED;
  if (IsDefault(wParam)) wParam = qelMEMDEFAULT;
  if (IsDefault(lParam)) lParam = qelMEMDEFAULT;
  // An unknown type has no arena to come from: the request fails after the report.
  if (!qelMEM_CHECK_TEXT(IsKnownType(dwFlags),
                         "((dwFlags & qelMEMTYPE) == qelMEMFIXED) || ((dwFlags & qelMEMTYPE) == "
                         "qelMEMRESIZEABLE) || ((dwFlags & qelMEMTYPE) == qelMEMDISCARDABLE) || "
                         "((dwFlags & qelMEMTYPE) == qelMEMREADONLY)",
                         qelMsgInvalidParameter))
    return nullptr;
  qelMEM_CHECK((dwFlags & ~qelMEMTYPE) == 0, qelMsgInvalidParameter);
  DWORD type = dwFlags & qelMEMTYPE;

  std::uint64_t reserve = dwSize;
  if (type == qelMEMRESIZEABLE) {
    qelMEM_CHECK(lParam == qelMEMDEFAULT, qelMsgInvalidParameter);
    if (wParam == 0) {
      type = qelMEMFIXED;
    } else {
      if (wParam == qelMEMDEFAULT) wParam = 0xFFFF8;  // 1 MB less the framing
      reserve = wParam;
    }
  }
  // Counted wide, so that a size near 4 GB is refused instead of wrapping.
  std::uint64_t dwPagesReserve = (reserve + 4103) >> 12;
  if (!qelMEM_CHECK(dwPagesReserve < 0x10000, qelMsgOutOfRange)) return nullptr;
  std::size_t arenaMax = static_cast<std::size_t>(dwPagesReserve) * kPageSize;

  DWORD dwRef = 0;
  bool fromPool = false;
  qelCMemEntry* lpEntry = NewEntry(dwRef, fromPool);
  if (!qelMEM_CHECK(lpEntry != 0, qelMsgUnexpectedValue)) return nullptr;
  lpEntry->m_lpMem = nullptr;
  lpEntry->m_dwSize = dwSize;
  lpEntry->m_wParam = wParam;
  lpEntry->m_lParam = lParam;
  lpEntry->m_wFlags = static_cast<WORD>(type | (fromPool ? qeliMEMPOOLENTRY : 0));
  lpEntry->m_wPagesMax = static_cast<WORD>(dwPagesReserve);
  lpEntry->m_wRefCount = 1;
  lpEntry->m_wLockCount = 0;
  lpEntry->m_dwReserved1 = 0;
  lpEntry->m_dwReserved2 = 0;
  lpEntry->m_idWhere = where;
  LinkEntry(lpEntry);

  const std::size_t blockBytes = static_cast<std::size_t>(dwSize) + kOverhead;
  const std::size_t lead = BlockLead(kArenaVirtualAlloc);
  DWORD arena = kArenaVirtualAlloc;
  void* lpMem = nullptr;
  switch (type) {
    case qelMEMFIXED:
      arena = kArenaSmartMem;
      lpMem = g_Arenas[kArenaSmartMem]->Alloc(blockBytes, 0);
      if (!lpMem) {
        arena = kArenaSystemHeap;
        lpMem = g_Arenas[kArenaSystemHeap]->Alloc(blockBytes + BlockLead(kArenaSystemHeap), 0);
      }
      if (!lpMem) {
        arena = kArenaVirtualAlloc;
        lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(blockBytes + lead, arenaMax + lead);
      }
      break;
    case qelMEMDISCARDABLE:
      lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(4 + lead, arenaMax + lead);
      break;
    default:  // resizeable and read-only
      lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(blockBytes + lead, arenaMax + lead);
      break;
  }
  BYTE* block = lpMem ? static_cast<BYTE*>(lpMem) + BlockLead(arena) : nullptr;
  if (lpMem && arena != kArenaSmartMem && !RegisterBlock(block)) {
    g_Arenas[arena]->Free(lpMem, arena == kArenaVirtualAlloc ? arenaMax + lead : 0);
    lpMem = nullptr;
  }
  if (!qelMEM_CHECK(lpMem != 0, qelMsgUnexpectedValue)) {
    UnlinkEntry(lpEntry);
    DeleteEntry(lpEntry, dwRef);
    return nullptr;
  }

  std::memcpy(block, &dwRef, sizeof dwRef);
  lpEntry->m_lpMem = block;
  lpEntry->m_wFlags = static_cast<WORD>(lpEntry->m_wFlags | arena);
  CArena* lpArena = g_Arenas[arena];
  if (type == qelMEMDISCARDABLE) {
    // Its data comes only through the reload callback at the first lock.
    lpEntry->m_wFlags = static_cast<WORD>(lpEntry->m_wFlags | qeliMEMDISCARDED);
    lpArena->Protect(lpMem, 4 + lead);
  } else {
    WriteGuard(lpEntry);
    if (type == qelMEMREADONLY) lpArena->Protect(lpMem, blockBytes + lead);
  }
  lpArena->CountAlloc(dwSize, timer.Elapsed());
  return block + 4;
}

}  // namespace qelmem

using namespace qelmem;

qelsidqelMem qelsidqelMem::Create(qelSID where) {
  qelsidqelMem m;
  m.m_idWhere = where;
  return m;
}

void* qelsidqelMem::qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                                      qelMEMPARAM lParam) const {
  return Allocate(m_idWhere, dwSize, dwFlags, wParam, lParam);
}

void* qelsidqelMem::qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                                        qelMEMPARAM lParam) const {
  if (dwSize == 0) return qelMemFree(lpMem);
  if (!lpMem) return Allocate(m_idWhere, dwSize, dwFlags, wParam, lParam);
  // A pointer that is no block has nothing to move: the caller gets null and keeps its pointer.
  qelCMemEntry* lpEntry = CheckBlock(lpMem);
  if (!lpEntry) return nullptr;
  if (dwFlags == qelMEMDEFAULT) dwFlags = lpEntry->m_wFlags;
  if (IsDefault(wParam)) wParam = lpEntry->m_wParam;
  if (IsDefault(lParam)) lParam = lpEntry->m_lParam;
  DWORD type = dwFlags & qelMEMTYPE;

  if (type == qelMEMRESIZEABLE && TypeOf(lpEntry) == qelMEMRESIZEABLE) {
    std::uint64_t reserved = static_cast<std::uint64_t>(lpEntry->m_wPagesMax) * kPageSize;
    if (static_cast<std::uint64_t>(dwSize) + kOverhead <= reserved) return qelMemResize(lpMem, dwSize);
    wParam = std::max<std::uint64_t>(dwSize, (static_cast<std::uint64_t>(lpEntry->m_wPagesMax) + 64) * kPageSize);
  }

  void* lpNew = Allocate(m_idWhere, dwSize, type, wParam, lParam);
  if (!lpNew) return nullptr;  // the old block stays as it was
  qelCMemEntry* lpNewEntry = ValidBlockEntry(lpNew);
  // A discarded block has no data to carry over, and a discardable block gets its
  // data only through its reload callback; a read-only target is opened for the copy.
  if (lpNewEntry && !IsDiscarded(lpEntry) && !IsDiscarded(lpNewEntry)) {
    bool readOnly = TypeOf(lpNewEntry) == qelMEMREADONLY;
    CArena* lpArena = g_Arenas[ArenaOf(lpNewEntry)];
    std::size_t span = static_cast<std::size_t>(lpNewEntry->m_dwSize) + kOverhead + BlockLead(ArenaOf(lpNewEntry));
    if (readOnly) lpArena->Unprotect(ArenaBase(lpNewEntry), span);
    std::memcpy(lpNew, lpMem, std::min(lpEntry->m_dwSize, dwSize));
    if (readOnly) lpArena->Protect(ArenaBase(lpNewEntry), span);
  }
  qelMemFree(lpMem);
  return lpNew;
}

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
