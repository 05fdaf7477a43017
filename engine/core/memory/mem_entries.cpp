// Entry records: where they come from, the 32-bit reference a block keeps to its
// entry, the list of live entries and the checks on records at any address.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memory_internal.h"
#include "platform/process.h"
#include "platform/virtual_memory.h"

namespace qelmem {

#if defined(QEL_DIAGNOSTIC)
namespace {
// Constant-initialised storage for the sentinel: memory starts before the
// library's constructors run, so nothing may initialise it a second time.
union FirstEntryStorage {
  char m_raw;
  qelCMemEntry m_entry;
  constexpr FirstEntryStorage() : m_raw(0) {}
};
constinit FirstEntryStorage g_firstEntryStorage;
}  // namespace

constinit qelCMemEntry& g_FirstEntry = g_firstEntryStorage.m_entry;
#endif
DWORD g_nEntries = 0;
bool g_fMemReady = false;

namespace {

// References with this bit name a slot of the heap-entry table; without it they
// are the entry's offset in the small-block pool (whose region is far below 2 GB).
constexpr DWORD kHeapRef = 0x80000000u;

// Entries that came from the general-purpose heap, by slot; free slots hold null
// and are found again through the free-slot list.
qelCMemEntry** g_lpHeapEntries = nullptr;
DWORD* g_lpdwHeapFreeSlots = nullptr;
DWORD g_dwHeapSlots = 0;      // slots in use or free
DWORD g_dwHeapCapacity = 0;
DWORD g_dwHeapFreeSlots = 0;

bool GrowHeapTable() {
  DWORD capacity = g_dwHeapCapacity ? g_dwHeapCapacity * 2 : 1024;
  if (capacity >= kHeapRef) return false;
  auto entries = static_cast<qelCMemEntry**>(std::realloc(g_lpHeapEntries, capacity * sizeof(qelCMemEntry*)));
  if (!entries) return false;
  g_lpHeapEntries = entries;
  auto slots = static_cast<DWORD*>(std::realloc(g_lpdwHeapFreeSlots, capacity * sizeof(DWORD)));
  if (!slots) return false;
  g_lpdwHeapFreeSlots = slots;
  g_dwHeapCapacity = capacity;
  return true;
}

qelCMemEntry* NewHeapEntry(DWORD& dwRef) {
  DWORD slot = 0;
  if (g_dwHeapFreeSlots) {
    slot = g_lpdwHeapFreeSlots[--g_dwHeapFreeSlots];
  } else {
    if (g_dwHeapSlots == g_dwHeapCapacity && !GrowHeapTable()) return nullptr;
    slot = g_dwHeapSlots++;
  }
  auto* lpEntry = static_cast<qelCMemEntry*>(std::calloc(1, sizeof(qelCMemEntry)));
  if (!lpEntry) {
    g_lpHeapEntries[slot] = nullptr;
    g_lpdwHeapFreeSlots[g_dwHeapFreeSlots++] = slot;
    return nullptr;
  }
  g_lpHeapEntries[slot] = lpEntry;
  dwRef = kHeapRef | slot;
  return lpEntry;
}

#if defined(QEL_DIAGNOSTIC)
// Texts of source ids are checked once and remembered: they are the string
// literals of loaded code, and probing them on every call would cost a system
// call each. A small direct-mapped cache of texts already found readable.
constexpr unsigned kTextCacheSize = 256;
const char* g_textCache[kTextCacheSize] = {};

bool IsReadableText(const char* s) {
  if (!s) return false;
  unsigned slot = static_cast<unsigned>((PtrVal(s) >> 3) % kTextCacheSize);
  if (g_textCache[slot] == s) return true;
  if (!plat::IsReadableString(s)) return false;
  g_textCache[slot] = s;
  return true;
}

bool IsValidSid(const qelSID& id) {
  return id.m_nLine != 0 && id.m_nKind != 0 && IsReadableText(id.m_lpszFile) &&
         IsReadableText(id.m_lpszDateTime);
}
#endif

}  // namespace

qelCMemEntry* NewEntry(DWORD& dwRef, bool& fFromPool) {
  fFromPool = false;
  if (g_lpSmartMem && g_lpSmartMem->IsBuilt()) {
    // The pool block starts 4 bytes below an 8-aligned address; the record sits there.
    if (auto* block = static_cast<BYTE*>(g_lpSmartMem->AllocBlock(static_cast<DWORD>(kEntryBlockSize)))) {
      auto* lpEntry = reinterpret_cast<qelCMemEntry*>(block + 4);
      dwRef = static_cast<DWORD>(reinterpret_cast<BYTE*>(lpEntry) - g_lpSmartMem->m_dwMemory);
      fFromPool = true;
      return lpEntry;
    }
  }
  return NewHeapEntry(dwRef);
}

void DeleteEntry(qelCMemEntry* lpEntry, DWORD dwRef) {
  if (!lpEntry) return;
  if (dwRef & kHeapRef) {
    DWORD slot = dwRef & ~kHeapRef;
    if (slot < g_dwHeapSlots && g_lpHeapEntries[slot] == lpEntry) {
      g_lpHeapEntries[slot] = nullptr;
      g_lpdwHeapFreeSlots[g_dwHeapFreeSlots++] = slot;
      std::free(lpEntry);
    }
    return;
  }
  if (g_lpSmartMem) g_lpSmartMem->FreeBlock(reinterpret_cast<BYTE*>(lpEntry) - 4);
}

qelCMemEntry* EntryFromRef(DWORD dwRef) {
  if (dwRef & kHeapRef) {
    DWORD slot = dwRef & ~kHeapRef;
    return slot < g_dwHeapSlots ? g_lpHeapEntries[slot] : nullptr;
  }
  if (!g_lpSmartMem || !g_lpSmartMem->IsBuilt() || (dwRef & 7) != 0) return nullptr;
  BYTE* p = g_lpSmartMem->m_dwMemory + dwRef;
  if (!g_lpSmartMem->IsRangeReserved(p, sizeof(qelCMemEntry))) return nullptr;
  return reinterpret_cast<qelCMemEntry*>(p);
}

void ReleaseHeapEntryTable() {
  std::free(g_lpHeapEntries);
  std::free(g_lpdwHeapFreeSlots);
  g_lpHeapEntries = nullptr;
  g_lpdwHeapFreeSlots = nullptr;
  g_dwHeapSlots = g_dwHeapCapacity = g_dwHeapFreeSlots = 0;
}

#if defined(QEL_DIAGNOSTIC)
void LinkEntry(qelCMemEntry* lpEntry) {
  lpEntry->m_lpPrevious = &g_FirstEntry;
  lpEntry->m_lpNext = g_FirstEntry.m_lpNext;
  g_FirstEntry.m_lpNext->m_lpPrevious = lpEntry;
  g_FirstEntry.m_lpNext = lpEntry;
  ++g_nEntries;
}

void UnlinkEntry(qelCMemEntry* lpEntry) {
  // Links that a stray write has broken are left alone rather than followed.
  qelCMemEntry copy;
  if (ReadEntry(lpEntry->m_lpPrevious, copy)) lpEntry->m_lpPrevious->m_lpNext = lpEntry->m_lpNext;
  if (ReadEntry(lpEntry->m_lpNext, copy)) lpEntry->m_lpNext->m_lpPrevious = lpEntry->m_lpPrevious;
  lpEntry->m_lpNext = lpEntry->m_lpPrevious = nullptr;
  if (g_nEntries) --g_nEntries;
}
#else
// Without a list only the count of live blocks is kept.
void LinkEntry(qelCMemEntry*) { ++g_nEntries; }
void UnlinkEntry(qelCMemEntry*) {
  if (g_nEntries) --g_nEntries;
}
#endif

bool ReadEntry(const qelCMemEntry* lpEntry, qelCMemEntry& copy) {
  if (!lpEntry) return false;
#if defined(QEL_DIAGNOSTIC)
  const bool fSentinel = lpEntry == &g_FirstEntry;
#else
  const bool fSentinel = false;
#endif
  if (fSentinel || (g_lpSmartMem && g_lpSmartMem->IsRangeReserved(lpEntry, sizeof(qelCMemEntry)))) {
    std::memcpy(&copy, lpEntry, sizeof copy);
    return true;
  }
  // Anything else may be a stray pointer: copied without touching it directly.
  return plat::VirtualRead(lpEntry, &copy, sizeof copy);
}

bool IsValidEntryRecord(const qelCMemEntry& entry) {
  DWORD type = entry.m_wFlags & qelMEMTYPE;
  const bool fKnown = (entry.m_wFlags & qeliMEMARENA) < kArenaCount &&
                      (type == qelMEMFIXED || type == qelMEMRESIZEABLE || type == qelMEMDISCARDABLE ||
                       type == qelMEMREADONLY);
#if defined(QEL_DIAGNOSTIC)
  return fKnown && IsValidSid(entry.m_idWhere);
#else
  return fKnown;  // release entries carry no source id
#endif
}

bool IsValidEntry(const qelCMemEntry* lpEntry) {
  qelCMemEntry copy;
  return ReadEntry(lpEntry, copy) && IsValidEntryRecord(copy);
}

namespace {
// The reference stored at a block start. Only a live pool page or a block
// start that an arena handed out is read; anything else is no block.
bool ReadBlockRef(const void* lpBlock, DWORD& dwRef) {
  if (!(g_lpSmartMem && g_lpSmartMem->IsRangeReserved(lpBlock, sizeof dwRef)) && !IsRegisteredBlock(lpBlock))
    return false;
  std::memcpy(&dwRef, lpBlock, sizeof dwRef);
  return true;
}
}  // namespace

bool BlockLeadsBack(const qelCMemEntry& entry) {
  DWORD dwRef = 0;
  if (!ReadBlockRef(entry.m_lpMem, dwRef)) return false;
  const qelCMemEntry* back = EntryFromRef(dwRef);
  return back && back->m_lpMem == entry.m_lpMem && (back->m_wFlags & qeliMEMARENA) < kArenaCount;
}

qelCMemEntry* ValidBlockEntry(const void* lpMem) {
  if (!lpMem || PtrVal(lpMem) < 4) return nullptr;
  const BYTE* block = static_cast<const BYTE*>(lpMem) - 4;
  DWORD dwRef = 0;
  if (!ReadBlockRef(block, dwRef)) return nullptr;
  qelCMemEntry* lpEntry = EntryFromRef(dwRef);
  if (!lpEntry || lpEntry->m_lpMem != block || (lpEntry->m_wFlags & qeliMEMARENA) >= kArenaCount)
    return nullptr;
  return IsValidEntryRecord(*lpEntry) ? lpEntry : nullptr;
}

#if defined(QEL_DIAGNOSTIC)
void EntryDesc(const qelCMemEntry* lpEntry, char* lpszBuffer, std::size_t uSize) {
  qelCMemEntry copy;
  if (!ReadEntry(lpEntry, copy) || !IsValidEntryRecord(copy)) {
    std::snprintf(lpszBuffer, uSize, "<unable to obtain info about entry at 0x" qelMEM_PTR ">", PtrVal(lpEntry));
    return;
  }
  const char* type = "";
  switch (copy.m_wFlags & qelMEMTYPE) {
    case qelMEMRESIZEABLE: type = " resizeable"; break;
    case qelMEMDISCARDABLE: type = " discardable"; break;
    case qelMEMREADONLY: type = " read only"; break;
    default: break;
  }
  char where[300];
  copy.m_idWhere.GetFileLine(where, sizeof where);
  auto start = PtrVal(copy.m_lpMem);
  std::snprintf(lpszBuffer, uSize, "%u bytes%s at 0x" qelMEM_PTR "-0x" qelMEM_PTR ", %s",
                static_cast<unsigned>(copy.m_dwSize), type, start + 4, start + copy.m_dwSize + 3, where);
}

void WriteGuard(const qelCMemEntry* lpEntry) {
  std::memcpy(GuardAt(lpEntry), &kGuard, sizeof kGuard);
}
#endif

}  // namespace qelmem
