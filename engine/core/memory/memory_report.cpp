// The memory report written at unload: blocks still allocated with a short dump
// of their data, live handles and reference pointers, pool usage and the
// statistics of the arenas. The release flavour keeps no list of live blocks and
// so lists none; the rest of the report is the same.
#include <cstdio>
#include <cstring>

#include "korvel_String.h"
#include "memory_internal.h"
#include "platform/virtual_memory.h"

namespace qelmem {

namespace {

#if defined(QEL_DIAGNOSTIC)
constexpr int kMaxListed = 20;
constexpr DWORD kDumpBytes = 16;


// "61 62 63 <abc>": the first bytes in hex, then as characters with control
// characters shown as '?'.
void DumpData(const qelCMemEntry& entry, char* lpszDest, std::size_t uSize) {
  lpszDest[0] = 0;
  if (entry.m_dwSize == 0) return;
  DWORD n = entry.m_dwSize < kDumpBytes ? entry.m_dwSize : kDumpBytes;
  BYTE bytes[kDumpBytes];
  if (!plat::VirtualRead(static_cast<const BYTE*>(entry.m_lpMem) + 4, bytes, n)) {
    std::snprintf(lpszDest, uSize, "<unable to dump memory, no read access>");
    return;
  }
  std::size_t at = 0;
  for (DWORD i = 0; i < n; ++i) at += std::snprintf(lpszDest + at, uSize - at, "%02X ", bytes[i]);
  lpszDest[at++] = '<';
  for (DWORD i = 0; i < n; ++i) lpszDest[at++] = (bytes[i] < 0x20 || bytes[i] == 0x7F) ? '?' : static_cast<char>(bytes[i]);
  lpszDest[at++] = '>';
  lpszDest[at] = 0;
}

// Lists the blocks still allocated, newest first; true when there were any.
bool ListUnfreedEntries() {
  if (g_FirstEntry.m_lpNext == &g_FirstEntry) return false;
  qelLOG('W', "unfreed memory entries found:");
  int listed = 0;
  char desc[400];
  char dump[kDumpBytes * 4 + 64];
  for (const qelCMemEntry* e = qeldMemWalk(nullptr); e; e = qeldMemWalk(e)) {
    if (listed == kMaxListed) {
      qelLOG('W', "... and more unfreed entries");
      break;
    }
    ++listed;
    EntryDesc(e, desc, sizeof desc);
    qelLOG('M', "  %s", desc);
    qelCMemEntry copy;
    if (ReadEntry(e, copy)) {
      DumpData(copy, dump, sizeof dump);
      qelLOG('M', "  0x" qelMEM_PTR ": %s", PtrVal(copy.m_lpMem) + 4, dump);
    }
  }
  return true;
}
#endif

void ReportPoolUsage() {
  qelLOG('S', "    PageSize MaxAllocated   MaxEntries      MaxUsed");
  for (DWORD i = 0; g_lpSmartMem && i < g_lpSmartMem->m_dwNumOfPages; ++i) {
    const qelCSmartMem::CPageHeader* header = g_lpSmartMem->ClassHeader(i);
    if (!header) continue;
    char size[32];
    qeliMTOA(size, std::uint64_t{header->m_dwNumOfBlocks} * header->m_dwBlockSize);
    DWORD capacity = header->m_dwMaxNumOfBlocks ? header->m_dwMaxNumOfBlocks : 1;
    unsigned percent = static_cast<unsigned>((std::uint64_t{header->m_dwNumOfBlocks} * 100 + capacity / 2) / capacity);
    qelLOG('S', "%12u %12s %12u %11u%%", static_cast<unsigned>(header->m_dwBlockSize), size,
           static_cast<unsigned>(header->m_dwNumOfBlocks), percent);
  }
}

void ReportArenas() {
  qelLOG('S', "             MaxAllocated   AllocCount    CPUC/1000   CPUC/Alloc      CPUC/KB");
  for (CArena* lpArena : g_Arenas) {
    if (!lpArena) continue;
    char maxUsed[32], perAlloc[32], perKB[32];
    qeliMTOA(maxUsed, lpArena->m_dwStatMaxUsed);
    // Time in the report is the low 32 bits of the accumulated nanoseconds.
    std::uint64_t time = static_cast<DWORD>(lpArena->m_dwlStatAllocTime);
    DWORD count = lpArena->m_dwStatAllocCount;
    DWORD used = lpArena->m_dwStatMaxUsed;
    if (count < 2)
      std::snprintf(perAlloc, sizeof perAlloc, "n/a");
    else
      std::snprintf(perAlloc, sizeof perAlloc, "%llu",
                    static_cast<unsigned long long>((time + count / 4) / (count / 2)));
    if (used < 1024)
      std::snprintf(perKB, sizeof perKB, "n/a");
    else
      std::snprintf(perKB, sizeof perKB, "%llu",
                    static_cast<unsigned long long>((time + used / 2048) / (used / 1024)));
    qelLOG('S', "%12s %12s %12u %12u %12s %12s", lpArena->GetName(), maxUsed, static_cast<unsigned>(count),
           static_cast<unsigned>(time / 1000), perAlloc, perKB);
  }
}

}  // namespace

bool WriteMemoryReport() {
#if defined(QEL_DIAGNOSTIC)
  bool unfreed = ListUnfreedEntries();
  // Whatever remained is abandoned.
  g_FirstEntry.m_lpNext = g_FirstEntry.m_lpPrevious = &g_FirstEntry;
#else
  bool unfreed = g_nEntries != 0;
#endif
  g_nEntries = 0;
  if (g_nHCurrent) qelLOG('W', "%u unfreed handles", static_cast<unsigned>(g_nHCurrent));
  if (g_nRfpCurrent) qelLOG('W', "%u unfreed refpointers", static_cast<unsigned>(g_nRfpCurrent));
  qelLOG('S', "Max handles used %u + %u", static_cast<unsigned>(g_nRfpMax), static_cast<unsigned>(g_nHMax));
  ReportPoolUsage();
  ReportArenas();
  return !unfreed;
}

}  // namespace qelmem
