// Checks on blocks and their guards, the walk over the entry list and the
// neighbourhood dump that a bad pointer or an overrun leaves in the log. The
// release flavour keeps only the silent validity test: a pointer that is no block
// is refused without a report, and there is no list to walk.
#include <cstdio>
#include <cstring>

#include "memory_internal.h"
#include "platform/virtual_memory.h"

#if defined(QEL_DIAGNOSTIC)
QEL_API DWORD qelFailAlways = 0;
#endif

namespace qelmem {

#if defined(QEL_DIAGNOSTIC)

bool Failed(qelSID where, LPCSTR expression, LPCSTR description) {
  qeliActOnAnswer(qelCDiag::CheckFailed(where, expression, description, qelMsgAssertionFailed));
  return false;
}

qelCMemEntry* CheckBlock(const void* lpMem) {
  if (qelCMemEntry* lpEntry = ValidBlockEntry(lpMem)) return lpEntry;
  int found = qeliMemDumpHeapNear("Invalid memory block at", lpMem);
  if (!qelFailAlways) {
    char description[128];
    if (found)
      std::snprintf(description, sizeof description, "Invalid mem block, more info dumped to log file");
    else
      std::snprintf(description, sizeof description, "Invalid mem block at 0x" qelMEM_PTR, PtrVal(lpMem));
    Failed(qelHERE('A'), "qelFailAlways", description);
  }
  return nullptr;
}

bool CheckGuard(const qelCMemEntry* lpEntry) {
  DWORD guard = 0;
  std::memcpy(&guard, GuardAt(lpEntry), sizeof guard);
  if (guard == kGuard) return true;
  int found = qeliMemDumpHeapNear("Corrupted mem guard at", GuardAt(lpEntry));
  if (!qelFailAlways) {
    char description[512];
    if (found) {
      std::snprintf(description, sizeof description, "Mem guard corrupted, more info dumped to log file");
    } else {
      char desc[400];
      EntryDesc(lpEntry, desc, sizeof desc);
      std::snprintf(description, sizeof description, "Corrupted mem guard of %s", desc);
    }
    Failed(qelHERE('A'), "qelFailAlways", description);
  }
  return false;
}

#else
qelCMemEntry* CheckBlock(const void* lpMem) { return ValidBlockEntry(lpMem); }
#endif

qelCMemEntry* CheckBlockAndGuard(const void* lpMem) {
  qelCMemEntry* lpEntry = CheckBlock(lpMem);
  if (lpEntry && !IsDiscarded(lpEntry)) CheckGuard(lpEntry);
  return lpEntry;
}

}  // namespace qelmem

using namespace qelmem;

const qelCMemEntry* qelMemIsValid(void* lpMem, DWORD dwFlag) {
  if (!qelMEM_CHECK((dwFlag == qelMEMDEFAULT) || (dwFlag == qeldMEMFINDENTRY), qelMsgInvalidParameter))
    return nullptr;
  if (!g_fMemReady) return nullptr;
#if defined(QEL_DIAGNOSTIC)
  if (dwFlag == qeldMEMFINDENTRY) {
    auto p = static_cast<const BYTE*>(lpMem);
    DWORD steps = 0;
    for (const qelCMemEntry* e = qeldMemWalk(nullptr); e && steps <= g_nEntries; e = qeldMemWalk(e), ++steps) {
      qelCMemEntry copy;
      if (!ReadEntry(e, copy)) continue;
      const BYTE* data = static_cast<const BYTE*>(copy.m_lpMem) + 4;
      if (p >= data && p < data + copy.m_dwSize) {
        lpMem = const_cast<BYTE*>(data);
        break;
      }
    }
  }
#endif
  // Without a list the release flavour finds only a block's own data pointer.
  qelCMemEntry* lpEntry = ValidBlockEntry(lpMem);
  if (!lpEntry) return nullptr;
  if (!IsDiscarded(lpEntry)) CheckGuard(lpEntry);
  return lpEntry;
}

#if defined(QEL_DIAGNOSTIC)
const qelCMemEntry* qeldMemWalk(const qelCMemEntry* lpPrevious) {
  if (!g_fMemReady) return nullptr;
  const qelCMemEntry* from = &g_FirstEntry;
  if (lpPrevious) {
    if (!qelMEM_CHECK(IsValidEntry (lpPrevious), qelMsgInvalidParameter)) return nullptr;
    from = lpPrevious;
  }
  qelCMemEntry fromCopy;
  if (!ReadEntry(from, fromCopy)) return nullptr;
  const qelCMemEntry* next = fromCopy.m_lpNext;
  if (!next || next == &g_FirstEntry) return nullptr;

  char desc[400];
  qelCMemEntry copy;
  if (ReadEntry(next, copy) && IsValidEntryRecord(copy)) {
    if (!BlockLeadsBack(copy)) {
      EntryDesc(next, desc, sizeof desc);
      qelLOG('E', "qelMemWalk: found entry of non existent or corrupted memory block");
      qelLOG('E', "qelMemWalk: %s", desc);
    }
    return next;
  }

  EntryDesc(next, desc, sizeof desc);
  qelLOG('E', "qelMemWalk: inconsistent heap structure, trying to skip corrupted entry");
  qelLOG('E', "qelMemWalk: %s", desc);
  // Resume at the entry just older than the damage, found from the oldest end
  // through the backward links. The walk stops on reaching the entry it came
  // from, so that a damaged forward link can never send it round again, and it
  // never takes more steps than there are live entries.
  const qelCMemEntry* oldest = g_FirstEntry.m_lpPrevious;
  if (oldest == from || !IsValidEntry(oldest)) {
    qelLOG('E', "qelMemWalk: unable to skip corrupted entries, ending walk");
    return nullptr;
  }
  const qelCMemEntry* resume = oldest;
  for (DWORD steps = 0; steps <= g_nEntries; ++steps) {
    qelCMemEntry r;
    ReadEntry(resume, r);
    const qelCMemEntry* newer = r.m_lpPrevious;
    if (!newer || newer == &g_FirstEntry || newer == from || !IsValidEntry(newer)) break;
    resume = newer;
  }
  qelCMemEntry r;
  ReadEntry(resume, r);
  if (r.m_lpPrevious != next) qelLOG('E', "qelMemWalk: skipping some other entries (no more information)");
  return resume;
}

int qeliMemDumpHeapNear(LPCSTR lpszMessage, const void* lpAddress) {
  constexpr std::uintptr_t kFar = 0x1000000;
  auto address = PtrVal(lpAddress);
  const qelCMemEntry* below = nullptr;
  const qelCMemEntry* exact = nullptr;
  const qelCMemEntry* above = nullptr;
  std::uintptr_t belowGap = kFar, aboveGap = kFar;
  DWORD steps = 0;
  for (const qelCMemEntry* e = qeldMemWalk(nullptr); e && steps <= g_nEntries; e = qeldMemWalk(e), ++steps) {
    qelCMemEntry copy;
    if (!ReadEntry(e, copy)) continue;
    auto start = PtrVal(copy.m_lpMem);
    auto end = start + copy.m_dwSize + kOverhead;
    if (address >= start && address < end) {
      exact = e;
    } else if (end <= address) {
      if (address - end < belowGap) {
        belowGap = address - end;
        below = e;
      }
    } else if (start - address < aboveGap) {
      aboveGap = start - address;
      above = e;
    }
  }
  if (!below && !exact && !above) return 0;
  char desc[400];
  qelLOG('W', "%s 0x" qelMEM_PTR ". Nearest memory entries:", lpszMessage ? lpszMessage : "", address);
  const struct {
    const char* label;
    const qelCMemEntry* entry;
  } lines[] = {{"Below", below}, {"Exact", exact}, {"Above", above}};
  for (const auto& line : lines) {
    if (line.entry) {
      EntryDesc(line.entry, desc, sizeof desc);
      qelLOG('W', "  %s: %s", line.label, desc);
    } else {
      qelLOG('W', "  %s: not found", line.label);
    }
  }
  return 1;
}
#else
int qeliMemDumpHeapNear(LPCSTR, const void*) { return 0; }
#endif
