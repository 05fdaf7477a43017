// The release flavour's allocator. A block is the 4-byte entry reference and the
// caller's data, with no guard word after it; its entry carries no source id and
// joins no list (only the count of live blocks is kept). Nothing is checked or
// reported: a request of an unknown type, or one that no arena can serve, gives null.
#include <cstring>

#include "korvel_Memory.h"
#include "memory/memory_internal.h"

void qeliMemInit();

using namespace qelmem;

namespace {

constexpr qelMEMPARAM kResizeableDefault = 0xFFFFC;  // 1 MB less the entry reference
constexpr std::uint64_t kReAllocGrowth = 0x40000;

}  // namespace

void* qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam) {
  if (!g_fMemReady) qeliMemInit();
  CMemTimer timer;
  if (dwFlags == qelMEMDEFAULT) dwFlags = qelMEMFIXED;
  if (IsDefault(wParam)) wParam = qelMEMDEFAULT;
  if (IsDefault(lParam)) lParam = qelMEMDEFAULT;
  // Only the type is recorded: other bits would read as arena and state bits later.
  if (!IsKnownType(dwFlags)) return nullptr;
  DWORD type = dwFlags & qelMEMTYPE;

  std::uint64_t reserve = dwSize;
  if (type == qelMEMRESIZEABLE) {
    if (wParam == qelMEMDEFAULT) wParam = kResizeableDefault;
    // No maximum: a fixed block, reserving its size like any other.
    if (wParam == 0)
      type = qelMEMFIXED;
    else
      reserve = wParam;
  }
  // The pages that hold the reserve and the entry reference; the entry counts them in 16 bits.
  const std::uint64_t pages = (reserve + 4099) >> 12;
  if (pages >= 0x10000) return nullptr;
  const std::size_t reserved = static_cast<std::size_t>(pages) * kPageSize;
  const std::size_t blockBytes = static_cast<std::size_t>(dwSize) + kOverhead;
  // A resizeable block must start inside its own maximum.
  if (type == qelMEMRESIZEABLE && blockBytes > reserved) return nullptr;

  DWORD dwRef = 0;
  bool fromPool = false;
  qelCMemEntry* lpEntry = NewEntry(dwRef, fromPool);
  if (!lpEntry) return nullptr;
  lpEntry->m_lpMem = nullptr;
  lpEntry->m_dwSize = dwSize;
  lpEntry->m_wParam = wParam;
  lpEntry->m_lParam = lParam;
  lpEntry->m_wFlags = static_cast<WORD>(type | (fromPool ? qeliMEMPOOLENTRY : 0));
  lpEntry->m_wPagesMax = static_cast<WORD>(pages);
  lpEntry->m_wRefCount = 1;
  lpEntry->m_wLockCount = 0;
  lpEntry->m_dwReserved1 = 0;
  lpEntry->m_dwReserved2 = 0;
  LinkEntry(lpEntry);

  const std::size_t lead = BlockLead(kArenaVirtualAlloc);
  DWORD arena = kArenaVirtualAlloc;
  void* lpMem = nullptr;
  switch (type) {
    case qelMEMFIXED:
    case qelMEMREADONLY:  // not write-protected in this flavour, so served like a fixed block
      lpMem = ServeFixedBlock(blockBytes, reserved, arena);
      break;
    case qelMEMDISCARDABLE:  // its data comes through the reload callback at the first lock
      lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(4 + lead, reserved + lead);
      break;
    default:  // resizeable
      lpMem = g_Arenas[kArenaVirtualAlloc]->Alloc(blockBytes + lead, reserved + lead);
      break;
  }
  if (lpMem && !SettleBlock(lpEntry, dwRef, arena, lpMem, reserved + lead)) lpMem = nullptr;
  if (!lpMem) {
    UnlinkEntry(lpEntry);
    DeleteEntry(lpEntry, dwRef);
    return nullptr;
  }
  if (type == qelMEMDISCARDABLE) lpEntry->m_wFlags = static_cast<WORD>(lpEntry->m_wFlags | qeliMEMDISCARDED);
  g_Arenas[arena]->CountAlloc(dwSize, timer.Elapsed());
  return DataOf(lpEntry);
}

void* qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam) {
  if (dwSize == 0) return qelMemFree(lpMem);
  if (!lpMem) return qelsidqelMemAlloc(dwSize, dwFlags, wParam, lParam);
  // A pointer that is no block has nothing to move: the caller gets null and keeps its pointer.
  qelCMemEntry* lpEntry = ValidBlockEntry(lpMem);
  if (!lpEntry) return nullptr;
  if (dwFlags == qelMEMDEFAULT) dwFlags = lpEntry->m_wFlags;
  if (IsDefault(wParam)) wParam = lpEntry->m_wParam;
  if (IsDefault(lParam)) lParam = lpEntry->m_lParam;
  const DWORD type = dwFlags & qelMEMTYPE;

  if (type == qelMEMRESIZEABLE && TypeOf(lpEntry) == qelMEMRESIZEABLE) {
    std::uint64_t reserve = static_cast<std::uint64_t>(lpEntry->m_wPagesMax) * kPageSize;
    if (reserve >= static_cast<std::uint64_t>(dwSize) + kOverhead) return qelMemResize(lpMem, dwSize);
    reserve += kReAllocGrowth;
    if (reserve < dwSize) reserve = dwSize;
    wParam = static_cast<qelMEMPARAM>(reserve);
  }

  void* lpNew = qelsidqelMemAlloc(dwSize, type, wParam, lParam);
  if (!lpNew) return nullptr;  // the old block stays as it was
  CopyBlockData(lpEntry, lpNew, dwSize);
  qelMemFree(lpMem);
  return lpNew;
}
