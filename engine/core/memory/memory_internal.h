// What the files of the tracked allocator share: the checks, the arenas, the
// entry list and the helpers on framed blocks.
//
// The two flavours frame blocks differently. Diagnostic: the entry reference, the
// data, a guard word; entries carry the allocating line and form a list of live
// blocks. Release: the entry reference and the data only; no source ids, no list
// (only a count of live blocks), no write protection, no reports.
#pragma once
#include <cinttypes>
#include <cstddef>
#include <cstdint>

#include "korvel_Memory.h"
#include "korvel_SmartMem.h"

namespace qelmem {

#if defined(QEL_DIAGNOSTIC)
// Reports a failed check the engine's way and acts on the answer; returns false,
// so that a call site can fall back when the user lets the program go on.
bool Failed(qelSID where, LPCSTR expression, LPCSTR description);
#endif
inline bool Passed(bool fCondition) { return fCondition; }

}  // namespace qelmem

// Checks that yield their result: the caller falls back soundly on false.
#if defined(QEL_DIAGNOSTIC)
#define qelMEM_CHECK_TEXT(expr, text, desc) \
  ((expr) ? true : ::qelmem::Failed(qelHERE('A'), (text), (desc)))
#else
#define qelMEM_CHECK_TEXT(expr, text, desc) ::qelmem::Passed(static_cast<bool>(expr))
#endif
#define qelMEM_CHECK(expr, desc) qelMEM_CHECK_TEXT(expr, #expr, desc)

// Data pointers and block addresses in log lines: pointer-wide hex after "0x".
#define qelMEM_PTR "%016" PRIXPTR

namespace qelmem {

// Fuzz builds (QEL_FAST_BLOCKS) take fixed blocks from the system heap, where the
// address sanitizer watches each one, reuse reserved space and protect no pages: a
// system call per block costs more than the rest of a fuzzer's run.
#if defined(QEL_FAST_BLOCKS)
constexpr bool kFastBlocks = true;
#else
constexpr bool kFastBlocks = false;
#endif

#if defined(QEL_DIAGNOSTIC)
constexpr DWORD kGuard = 0xDCA55ACDu;
constexpr DWORD kOverhead = 8;  // the entry reference before the data and the guard after it
// Read-only and discardable blocks are write-protected where the type says so.
constexpr bool kProtectBlocks = !kFastBlocks;
#else
constexpr DWORD kOverhead = 4;  // the entry reference before the data
constexpr bool kProtectBlocks = false;
#endif
constexpr DWORD kPageSize = 0x1000;
inline std::size_t RoundToPages(std::size_t size) {
  return (size + kPageSize - 1) & ~static_cast<std::size_t>(kPageSize - 1);
}
constexpr std::size_t kEntryBlockSize = sizeof(qelCMemEntry) + 4;

inline std::uintptr_t PtrVal(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// ---- arenas -------------------------------------------------------------------

class CArena {
 public:
  virtual LPCSTR GetName() const = 0;
  virtual void* Alloc(std::size_t dwSize, std::size_t dwMaxSize) = 0;
  virtual void Free(void* lpMem, std::size_t dwMaxSize) = 0;
  virtual BOOL Resize(void* lpMem, std::size_t dwSize, std::size_t dwOldSize);
  virtual std::size_t Discard(void* lpMem, std::size_t dwSize, std::size_t dwMinSize);
  virtual void Protect(void* lpMem, std::size_t dwSize);
  virtual void Unprotect(void* lpMem, std::size_t dwSize);

  void ResetStats();
  // One allocation of dwSize data bytes, taking dwlTime units.
  void CountAlloc(DWORD dwSize, std::uint64_t dwlTime);

  std::uint64_t m_dwlStatAllocBytes = 0;
  std::uint64_t m_dwlStatAllocTime = 0;
  DWORD m_dwStatAllocCount = 0;
  DWORD m_dwStatNowUsed = 0;
  DWORD m_dwStatMaxUsed = 0;

 protected:
  constexpr CArena() = default;
  // The instances are static and live as long as the library; none is deleted
  // through the base, and none may be destroyed before the unload report ran.
  ~CArena() = default;
};

constexpr DWORD kArenaSmartMem = 0;
constexpr DWORD kArenaSystemHeap = 1;
constexpr DWORD kArenaVirtualAlloc = 2;
constexpr DWORD kArenaCount = 3;

extern CArena* g_Arenas[kArenaCount];
void CreateArenas();
void DeleteArenas();
// The reserved-space arena of fast builds: released reservations are kept for reuse
// and every page stays readable and writable.
CArena* ReusedSpaceArena();

// Bytes between what an arena hands out and the block start: heap and reserved
// blocks start 12 bytes in, so that their data (block start + 4) is 16-aligned.
// Pool blocks are placed by the pool itself so their data is 8-aligned.
inline std::size_t BlockLead(DWORD dwArena) { return dwArena == kArenaSmartMem ? 0 : 12; }

// The high-resolution timing of one allocation or free, in nanoseconds.
class CMemTimer {
 public:
  CMemTimer();
  std::uint64_t Elapsed() const;

 private:
  std::int64_t m_start;
};

// ---- pools --------------------------------------------------------------------

extern qelCSmartMem* g_lpSmartMem;
extern qelCSmartMem* g_lpsmartRefPtrs;

// ---- entries ------------------------------------------------------------------

#if defined(QEL_DIAGNOSTIC)
// The sentinel of the entry list: the newest entry follows it, the oldest precedes it.
extern qelCMemEntry& g_FirstEntry;
#endif
extern DWORD g_nEntries;  // live entries; bounds walks over a damaged list
extern bool g_fMemReady;

// A new entry record (from the entry pool, else the general-purpose heap) and
// the 32-bit reference that the block keeps to it; null when neither can give one.
qelCMemEntry* NewEntry(DWORD& dwRef, bool& fFromPool);
void DeleteEntry(qelCMemEntry* lpEntry, DWORD dwRef);
// The live entry record a reference leads to, or null.
qelCMemEntry* EntryFromRef(DWORD dwRef);
// Counts a live entry (and, in the diagnostic flavour, links it into the list).
void LinkEntry(qelCMemEntry* lpEntry);
void UnlinkEntry(qelCMemEntry* lpEntry);
void ReleaseHeapEntryTable();

// The starts of live blocks in the heap and reserved arenas.
bool RegisterBlock(const void* lpBlock);
void UnregisterBlock(const void* lpBlock);
bool IsRegisteredBlock(const void* lpBlock);
void ReleaseBlockRegistry();

// Safe copies and checks of records at any address.
bool ReadEntry(const qelCMemEntry* lpEntry, qelCMemEntry& copy);
bool IsValidEntryRecord(const qelCMemEntry& entry);
bool IsValidEntry(const qelCMemEntry* lpEntry);
// Whether the block of an entry leads back to it (the entry itself is readable).
bool BlockLeadsBack(const qelCMemEntry& entry);
// The entry of a valid block, or null. Reads nothing that could fault.
qelCMemEntry* ValidBlockEntry(const void* lpMem);

#if defined(QEL_DIAGNOSTIC)
// "%u bytes%s at 0x%p-0x%p, %s", or the text for an entry that is not valid.
void EntryDesc(const qelCMemEntry* lpEntry, char* lpszBuffer, std::size_t uSize);
#endif

inline BYTE* BlockStart(const qelCMemEntry* lpEntry) { return static_cast<BYTE*>(lpEntry->m_lpMem); }
inline void* DataOf(const qelCMemEntry* lpEntry) { return BlockStart(lpEntry) + 4; }
inline DWORD ArenaOf(const qelCMemEntry* lpEntry) { return lpEntry->m_wFlags & qeliMEMARENA; }
inline DWORD TypeOf(const qelCMemEntry* lpEntry) { return lpEntry->m_wFlags & qelMEMTYPE; }
inline bool IsDiscarded(const qelCMemEntry* lpEntry) {
  return (lpEntry->m_wFlags & qeliMEMDISCARDED) != 0;
}
#if defined(QEL_DIAGNOSTIC)
// The address of the guard word after the data.
inline BYTE* GuardAt(const qelCMemEntry* lpEntry) { return BlockStart(lpEntry) + 4 + lpEntry->m_dwSize; }
void WriteGuard(const qelCMemEntry* lpEntry);
#else
inline void WriteGuard(const qelCMemEntry*) {}
#endif
// What an arena handed out for the block, and how much of it the block spans.
inline BYTE* ArenaBase(const qelCMemEntry* lpEntry) { return BlockStart(lpEntry) - BlockLead(ArenaOf(lpEntry)); }
inline std::size_t ArenaMax(const qelCMemEntry* lpEntry) {
  return static_cast<std::size_t>(lpEntry->m_wPagesMax) * kPageSize + BlockLead(ArenaOf(lpEntry));
}

// qelMEMDEFAULT, also when a caller's -1 was widened to all ones.
inline bool IsDefault(qelMEMPARAM value) { return value == qelMEMDEFAULT || value == ~qelMEMPARAM{0}; }
inline bool IsKnownType(DWORD dwFlags) {
  return ((dwFlags & qelMEMTYPE) == qelMEMFIXED) || ((dwFlags & qelMEMTYPE) == qelMEMRESIZEABLE) ||
         ((dwFlags & qelMEMTYPE) == qelMEMDISCARDABLE) || ((dwFlags & qelMEMTYPE) == qelMEMREADONLY);
}

// Places a block that an arena handed out: remembers it when it lies outside the
// pool, writes the entry reference and records the block and its arena in the
// entry. False (the arena's memory given back) when it cannot be remembered.
bool SettleBlock(qelCMemEntry* lpEntry, DWORD dwRef, DWORD dwArena, void* lpArenaMem, std::size_t uArenaMax);
// Carries the data of an old block over to a new one (none from or to a discarded block).
void CopyBlockData(const qelCMemEntry* lpOld, void* lpNew, DWORD dwSize);
// Serves a fixed block of uBlockBytes (framing included): the small-block pool first,
// then the system heap, then reserved memory with uReserved bytes held for it. The
// serving arena goes to dwArena; null when none can serve it.
void* ServeFixedBlock(std::size_t uBlockBytes, std::size_t uReserved, DWORD& dwArena);

// The allocation behind qelsidqelMemAlloc and qelsidqelMemReAlloc, under the given
// source id (which only the diagnostic flavour records).
void* Allocate(const qelSID& where, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam);
void* ReAllocate(const qelSID& where, void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                 qelMEMPARAM lParam);

// ---- checks on blocks ---------------------------------------------------------

// The entry of a valid block; otherwise (diagnostic flavour) the neighbourhood is
// logged and the check raised (unless qelFailAlways); null then.
qelCMemEntry* CheckBlock(const void* lpMem);
#if defined(QEL_DIAGNOSTIC)
// Logs and raises a corrupted guard; true when the guard is intact.
bool CheckGuard(const qelCMemEntry* lpEntry);
#else
inline bool CheckGuard(const qelCMemEntry*) { return true; }
#endif
// CheckBlock, then CheckGuard unless the block is discarded.
qelCMemEntry* CheckBlockAndGuard(const void* lpMem);

// ---- handles and reference pointers -------------------------------------------

extern DWORD* g_lpdwHFree;
extern DWORD g_dwHFree;
extern DWORD g_dwHNumber;
extern DWORD g_nHCurrent;
extern DWORD g_nHMax;
extern DWORD g_nRfpCurrent;
extern DWORD g_nRfpMax;

constexpr std::size_t kHandleTableBytes = 0x10000 * sizeof(qelCHandle);
constexpr std::size_t kHandleFreeBytes = 0x40000;

void InitHandles();
void FiniHandles();

}  // namespace qelmem
