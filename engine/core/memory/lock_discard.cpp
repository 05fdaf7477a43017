// Locks on blocks, and the data of discardable blocks given back and reloaded.
// Only the diagnostic flavour write-protects read-only blocks and the entry
// reference of discarded ones.
#include "memory_internal.h"

using namespace qelmem;

namespace {

// The bytes of the block as the arena handed them out (lead included).
std::size_t Span(const qelCMemEntry* lpEntry, std::size_t uBytes) { return uBytes + BlockLead(ArenaOf(lpEntry)); }

}  // namespace

void* qelMemLock(void* lpMem) {
  qelCMemEntry* lpEntry = CheckBlock(lpMem);
  if (!lpEntry) return lpMem;
  CArena* lpArena = g_Arenas[ArenaOf(lpEntry)];
  const std::size_t blockBytes = std::size_t{lpEntry->m_dwSize} + kOverhead;
  if (kProtectBlocks && TypeOf(lpEntry) == qelMEMREADONLY)
    lpArena->Unprotect(ArenaBase(lpEntry), Span(lpEntry, blockBytes));
  if (IsDiscarded(lpEntry)) {
    if (kProtectBlocks) lpArena->Unprotect(ArenaBase(lpEntry), Span(lpEntry, 4));
    BOOL fResizeResult = lpArena->Resize(ArenaBase(lpEntry), Span(lpEntry, blockBytes), Span(lpEntry, 4));
    if (!qelMEM_CHECK(fResizeResult, qelMsgUnexpectedValue)) {
      // The data could not be brought back: the block stays discarded and unlocked.
      if (kProtectBlocks) lpArena->Protect(ArenaBase(lpEntry), Span(lpEntry, 4));
      return nullptr;
    }
    WriteGuard(lpEntry);
    lpEntry->m_wFlags = static_cast<WORD>(lpEntry->m_wFlags & ~qeliMEMDISCARDED);
    // A null callback is no callback: the data then reads as fresh zero pages.
    if (lpEntry->m_wParam != qelMEMDEFAULT && lpEntry->m_wParam != 0)
      reinterpret_cast<qelRELOADCALLBACK>(lpEntry->m_wParam)(lpMem, lpEntry->m_lParam);
  }
  CheckGuard(lpEntry);
  if (qelMEM_CHECK(lpEntry->m_wLockCount < 0xffff, qelMsgOutOfRange)) ++lpEntry->m_wLockCount;
  return lpMem;
}

void qelMemUnlock(void* lpMem) {
  qelCMemEntry* lpEntry = CheckBlock(lpMem);
  if (!lpEntry) return;
  // An unlock without a lock would wrap the count: it is reported and changes nothing.
  if (!qelMEM_CHECK(lpEntry->m_wLockCount > 0, qelMsgIllegalOperation)) return;
  if (!IsDiscarded(lpEntry)) CheckGuard(lpEntry);
  --lpEntry->m_wLockCount;
  DWORD type = TypeOf(lpEntry);
  if (kProtectBlocks && (type == qelMEMDISCARDABLE || type == qelMEMREADONLY))
    g_Arenas[ArenaOf(lpEntry)]->Protect(ArenaBase(lpEntry),
                                        Span(lpEntry, std::size_t{lpEntry->m_dwSize} + kOverhead));
}

DWORD qelMemDiscard(void* lpMem) {
  qelCMemEntry* lpEntry = CheckBlockAndGuard(lpMem);
  if (!lpEntry) return 0;
  if (TypeOf(lpEntry) != qelMEMDISCARDABLE || IsDiscarded(lpEntry) || lpEntry->m_wLockCount) return 0;
  CArena* lpArena = g_Arenas[ArenaOf(lpEntry)];
  std::size_t given =
      lpArena->Discard(ArenaBase(lpEntry), Span(lpEntry, std::size_t{lpEntry->m_dwSize} + 4), Span(lpEntry, 4));
  if (given) {
    if (kProtectBlocks) lpArena->Protect(ArenaBase(lpEntry), Span(lpEntry, 4));
    lpEntry->m_wFlags = static_cast<WORD>(lpEntry->m_wFlags | qeliMEMDISCARDED);
  }
  return static_cast<DWORD>(given);
}
