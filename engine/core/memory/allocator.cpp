// The tracked allocator, one body for both flavours: framed blocks with an entry each.
// The diagnostic flavour records the allocating line in the entry, links it into the
// list of live blocks, reports what it refuses and write-protects read-only and
// discarded blocks; the release flavour refuses the same requests silently.
#include <algorithm>
#include <cstring>

#include "memory_internal.h"

void qeliMemInit();

namespace qelmem {

namespace {

// The maximum of a resizeable block whose caller leaves it open: 1 MB less the framing.
constexpr qelMEMPARAM kResizeableDefault = 0x100000 - kOverhead;
// How far a resizeable block's maximum grows when a re-allocation outgrows it.
constexpr std::uint64_t kReAllocGrowth = 64 * kPageSize;

}  // namespace

void* Allocate(const qelSID& where, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam) {
  if (!g_fMemReady) qeliMemInit();
  CMemTimer timer;
  if (dwFlags == qelMEMDEFAULT) dwFlags = qelMEMFIXED;
  if (IsDefault(wParam)) wParam = qelMEMDEFAULT;
  if (IsDefault(lParam)) lParam = qelMEMDEFAULT;
  // An unknown type has no arena to come from: the request fails (after the report).
  if (!qelMEM_CHECK_TEXT(IsKnownType(dwFlags),
                         "((dwFlags & qelMEMTYPE) == qelMEMFIXED) || ((dwFlags & qelMEMTYPE) == "
                         "qelMEMRESIZEABLE) || ((dwFlags & qelMEMTYPE) == qelMEMDISCARDABLE) || "
                         "((dwFlags & qelMEMTYPE) == qelMEMREADONLY)",
                         qelMsgInvalidParameter))
    return nullptr;
  // Only the type is recorded: other bits would read as arena and state bits later.
  qelMEM_CHECK((dwFlags & ~qelMEMTYPE) == 0, qelMsgInvalidParameter);
  DWORD type = dwFlags & qelMEMTYPE;

  std::uint64_t reserve = dwSize;
  if (type == qelMEMRESIZEABLE) {
    qelMEM_CHECK(lParam == qelMEMDEFAULT, qelMsgInvalidParameter);
    if (wParam == qelMEMDEFAULT) wParam = kResizeableDefault;
    // No maximum: a fixed block, reserving its size like any other.
    if (wParam == 0)
      type = qelMEMFIXED;
    else
      reserve = wParam;
  }
  // The pages that hold the reserve and the framing, counted wide so that a size near
  // 4 GB is refused instead of wrapping; the entry counts them in 16 bits.
  const std::uint64_t dwPagesReserve = (reserve + kOverhead + kPageSize - 1) / kPageSize;
  if (!qelMEM_CHECK(dwPagesReserve < 0x10000, qelMsgOutOfRange)) return nullptr;
  const std::size_t reserved = static_cast<std::size_t>(dwPagesReserve) * kPageSize;
  const std::size_t blockBytes = static_cast<std::size_t>(dwSize) + kOverhead;
  // A resizeable block must start inside its own maximum.
  if (!qelMEM_CHECK(type != qelMEMRESIZEABLE || blockBytes <= reserved, qelMsgOutOfRange)) return nullptr;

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
#if defined(QEL_DIAGNOSTIC)
  lpEntry->m_idWhere = where;
#else
  (void)where;
#endif
  LinkEntry(lpEntry);

  const std::size_t lead = BlockLead(kArenaVirtualAlloc);
  DWORD arena = kArenaVirtualAlloc;
  void* lpMem = nullptr;
  // A read-only block is write-protected page by page where blocks are protected, so it
  // then needs pages of its own; elsewhere it is served like a fixed block.
  if (type == qelMEMFIXED || (type == qelMEMREADONLY && !kProtectBlocks))
    lpMem = ServeFixedBlock(blockBytes, reserved, arena);
  else if (type == qelMEMDISCARDABLE)  // its data comes through the reload callback at the first lock
    lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(4 + lead, reserved + lead);
  else
    lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(blockBytes + lead, reserved + lead);
  if (lpMem && !SettleBlock(lpEntry, dwRef, arena, lpMem, reserved + lead)) lpMem = nullptr;
  if (!qelMEM_CHECK(lpMem != 0, qelMsgUnexpectedValue)) {
    UnlinkEntry(lpEntry);
    DeleteEntry(lpEntry, dwRef);
    return nullptr;
  }

  CArena* lpArena = g_Arenas[arena];
  if (type == qelMEMDISCARDABLE) {
    lpEntry->m_wFlags = static_cast<WORD>(lpEntry->m_wFlags | qeliMEMDISCARDED);
    if (kProtectBlocks) lpArena->Protect(lpMem, 4 + lead);
  } else {
    WriteGuard(lpEntry);
    if (kProtectBlocks && type == qelMEMREADONLY) lpArena->Protect(lpMem, blockBytes + lead);
  }
  lpArena->CountAlloc(dwSize, timer.Elapsed());
  return DataOf(lpEntry);
}

void* ReAllocate(const qelSID& where, void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                 qelMEMPARAM lParam) {
  if (dwSize == 0) return qelMemFree(lpMem);
  if (!lpMem) return Allocate(where, dwSize, dwFlags, wParam, lParam);
  // A pointer that is no block has nothing to move: the caller gets null and keeps its pointer.
  qelCMemEntry* lpEntry = CheckBlock(lpMem);
  if (!lpEntry) return nullptr;
  if (dwFlags == qelMEMDEFAULT) dwFlags = lpEntry->m_wFlags;
  if (IsDefault(wParam)) wParam = lpEntry->m_wParam;
  if (IsDefault(lParam)) lParam = lpEntry->m_lParam;
  const DWORD type = dwFlags & qelMEMTYPE;

  if (type == qelMEMRESIZEABLE && TypeOf(lpEntry) == qelMEMRESIZEABLE) {
    const std::uint64_t reserved = static_cast<std::uint64_t>(lpEntry->m_wPagesMax) * kPageSize;
    if (static_cast<std::uint64_t>(dwSize) + kOverhead <= reserved) return qelMemResize(lpMem, dwSize);
    wParam = static_cast<qelMEMPARAM>(std::max<std::uint64_t>(dwSize, reserved + kReAllocGrowth));
  }

  void* lpNew = Allocate(where, dwSize, type, wParam, lParam);
  if (!lpNew) return nullptr;  // the old block stays as it was
  CopyBlockData(lpEntry, lpNew, dwSize);
  qelMemFree(lpMem);
  return lpNew;
}

}  // namespace qelmem

#if defined(QEL_DIAGNOSTIC)

qelsidqelMem qelsidqelMem::Create(qelSID where) {
  qelsidqelMem m;
  m.m_idWhere = where;
  return m;
}

void* qelsidqelMem::qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                                      qelMEMPARAM lParam) const {
  return qelmem::Allocate(m_idWhere, dwSize, dwFlags, wParam, lParam);
}

void* qelsidqelMem::qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                                        qelMEMPARAM lParam) const {
  return qelmem::ReAllocate(m_idWhere, lpMem, dwSize, dwFlags, wParam, lParam);
}

#else

void* qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam) {
  return qelmem::Allocate(qelSID(), dwSize, dwFlags, wParam, lParam);
}

void* qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam) {
  return qelmem::ReAllocate(qelSID(), lpMem, dwSize, dwFlags, wParam, lParam);
}

#endif
