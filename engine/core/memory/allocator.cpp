// The diagnostic allocator: framed blocks with an entry each that carries the
// allocating line and is linked into the list of live blocks. Diagnostic flavour
// only: the release flavour has its own free-function allocator.
#if defined(QEL_DIAGNOSTIC)
#include <algorithm>
#include <cstring>

#include "memory_internal.h"

void qeliMemInit();

namespace qelmem {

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
      lpMem = ServeFixedBlock(blockBytes, arenaMax, arena);
      break;
    case qelMEMDISCARDABLE:
      lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(4 + lead, arenaMax + lead);
      break;
    default:  // resizeable and read-only
      lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(blockBytes + lead, arenaMax + lead);
      break;
  }
  if (lpMem && !SettleBlock(lpEntry, dwRef, arena, lpMem, arenaMax + lead)) lpMem = nullptr;
  if (!qelMEM_CHECK(lpMem != 0, qelMsgUnexpectedValue)) {
    UnlinkEntry(lpEntry);
    DeleteEntry(lpEntry, dwRef);
    return nullptr;
  }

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
  return DataOf(lpEntry);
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
  CopyBlockData(lpEntry, lpNew, dwSize);
  qelMemFree(lpMem);
  return lpNew;
}

#endif  // QEL_DIAGNOSTIC
