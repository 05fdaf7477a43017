// The tracked allocator through its public calls: arenas by size and type,
// framing, reference counts, resizing, re-allocation and protection.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "korvel_Memory.h"
#include "memory_log_support.h"
#include "platform/virtual_memory.h"

using memory_tests::CountOf;
using memory_tests::LogMark;
using memory_tests::LogSince;

namespace {

// The masked bits are compared as they stand: 0 is the page pool, 1 the system heap and 2 a block
// with its own reserved pages.
DWORD ArenaOf(void* p) { return qelMemFlags(p) & qeliMEMARENA; }
DWORD TypeOf(void* p) { return qelMemFlags(p) & qelMEMTYPE; }
// Reads through the entry without a null check, so p must be a live block.
DWORD PagesOf(void* p) { return qelMemIsValid(p, qelMEMDEFAULT)->m_wPagesMax; }

// Asks the platform for the page's protection instead of trying a write, so a read-only block can
// be tested without a fault.
bool IsWritable(const void* p) {
  plat::VirtualRegionInfo info;
  return plat::VirtualQuery(p, info) && info.writable;
}

// Failed checks since the mark (each logs the answer once).
int ChecksSince(std::size_t mark) { return CountOf(LogSince(mark), "user decided to ignore assertion reason"); }

TEST(TrackedMemory, FixedBlocksComeFromTheArenaTheirSizeSelects) {
  struct Case {
    DWORD size;
    DWORD arena;
  } cases[] = {
      {0, 0},     // framing only, 8 bytes
      {1, 0},
      {248, 0},   // 256 with framing: the pool's last class
      {249, 1},   // one more goes to the system heap
      {100000, 1},
  };
  for (const Case& c : cases) {
    void* p = qelMemAlloc(c.size, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
    ASSERT_NE(p, nullptr) << c.size;
    EXPECT_EQ(ArenaOf(p), c.arena) << c.size;
    EXPECT_EQ(TypeOf(p), qelMEMFIXED) << c.size;
    EXPECT_EQ(qelMemSize(p), c.size);
    const qelCMemEntry* e = qelMemIsValid(p, qelMEMDEFAULT);
    ASSERT_NE(e, nullptr);
    // Framing: the entry's block starts 4 bytes before the data; the guard follows the data.
    EXPECT_EQ(static_cast<BYTE*>(e->m_lpMem) + 4, p);
    DWORD guard = 0;
    // Copied out with memcpy because the guard follows the data directly and may be unaligned:
    // with a size of 249 it starts at p + 249.
    std::memcpy(&guard, static_cast<BYTE*>(p) + c.size, 4);
    EXPECT_EQ(guard, 0xDCA55ACDu);
    EXPECT_EQ(e->m_wRefCount, 1);
    EXPECT_EQ(e->m_wLockCount, 0);
    EXPECT_EQ(e->m_dwReserved1 | e->m_dwReserved2, 0u);
    // Adding 4103 is 8 bytes of framing plus 4095 to round up to whole pages: size 0 gives 4103 >>
    // 12 = 1, size 100000 gives 104103 >> 12 = 25.
    EXPECT_EQ(e->m_wPagesMax, (c.size + 4103) >> 12);
    // Data is at least 8-aligned, so callers can keep pointers and doubles in it.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u) << c.size;
    EXPECT_EQ(qelMemFree(p), nullptr);
  }
}

TEST(TrackedMemory, EntriesKnowTheirSourceLineAndTheWalkMeetsTheNewestFirst) {
  void* older = qelMemAlloc(10, qelMEMDEFAULT, 7, 9);
  // The allocation must stay on the line right below this one, because its entry records that line
  // number. Anything put between them breaks the check on GetLine().
  const int line = __LINE__ + 1;
  void* newer = qelMemAlloc(20, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  const qelCMemEntry* first = qeldMemWalk(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, qelMemIsValid(newer, qelMEMDEFAULT));
  // Passing an entry to the walk gives the next older one, so the second block allocated comes
  // before the first.
  EXPECT_EQ(qeldMemWalk(first), qelMemIsValid(older, qelMEMDEFAULT));
  EXPECT_EQ(first->m_idWhere.GetLine(), static_cast<unsigned>(line));
  EXPECT_EQ(first->m_idWhere.GetKind(), static_cast<unsigned>('M'));
  const qelCMemEntry* e = qelMemIsValid(older, qelMEMDEFAULT);
  EXPECT_EQ(e->m_wParam, 7u);
  EXPECT_EQ(e->m_lParam, 9u);
  // A pointer inside the data finds its block only when asked to look for it.
  EXPECT_EQ(qelMemIsValid(static_cast<BYTE*>(older) + 5, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(qelMemIsValid(static_cast<BYTE*>(older) + 5, qeldMEMFINDENTRY), e);
  qelMemFree(newer);
  qelMemFree(older);
}

TEST(TrackedMemory, AddRefKeepsTheBlockUntilTheLastFree) {
  void* p = qelMemAlloc(16, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  EXPECT_EQ(qelMemAddRef(p), p);
  // The count goes from 2 to 1 here. The null result doesn't tell whether the block is gone, so
  // the entry is looked up next.
  EXPECT_EQ(qelMemFree(p), nullptr);
  ASSERT_NE(qelMemIsValid(p, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(qelMemIsValid(p, qelMEMDEFAULT)->m_wRefCount, 1);
  qelMemFree(p);
  EXPECT_EQ(qelMemIsValid(p, qelMEMDEFAULT), nullptr);
}

TEST(TrackedMemory, ResizeableWithoutMaximumIsAFixedBlock) {
  // The explicit maximum of 0 is what makes this block fixed. With qelMEMDEFAULT in that place it
  // would get the default reservation, as the next test shows.
  void* p = qelMemAlloc(40, qelMEMRESIZEABLE, 0, qelMEMDEFAULT);
  EXPECT_EQ(TypeOf(p), qelMEMFIXED);
  std::size_t mark = LogMark();
  // A refused resize also returns the old pointer, so the caller can't see the failure from the
  // result. The log and the unchanged size show it.
  EXPECT_EQ(qelMemResize(p, 60), p);
  std::string log = LogSince(mark);
  EXPECT_NE(log.find("(lpEntry->m_wFlags & qelMEMTYPE) == qelMEMRESIZEABLE"), std::string::npos) << log;
  EXPECT_EQ(qelMemSize(p), 40u);  // unchanged after the refused resize
  qelMemFree(p);
}

TEST(TrackedMemory, DefaultMaximumReservesOneMegabyteAndGrowsInPlace) {
  auto* p = static_cast<BYTE*>(qelMemAlloc(16, qelMEMRESIZEABLE, qelMEMDEFAULT, qelMEMDEFAULT));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ArenaOf(p), 2u);
  EXPECT_EQ(PagesOf(p), 256u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
  std::memcpy(p, "kept", 5);
  // The largest size that fits: 256 pages are 0x100000 bytes, less 8 for the framing, which leaves
  // 0xFFFF8.
  EXPECT_EQ(qelMemResize(p, 0xFFFF8), p);
  EXPECT_EQ(qelMemSize(p), 0xFFFF8u);
  p[0xFFFF7] = 1;  // the whole size is usable
  EXPECT_STREQ(reinterpret_cast<char*>(p), "kept");

  std::size_t mark = LogMark();
  // One byte more needs 0x100001 bytes with framing, past the 256 reserved pages, so size and
  // place stay as they were.
  EXPECT_EQ(qelMemResize(p, 0xFFFF9), p);
  EXPECT_NE(LogSince(mark).find("dwNewSize + dwOverhead <= ((DWORD) lpEntry->m_wPagesMax * 0x1000)"),
            std::string::npos);
  EXPECT_EQ(qelMemSize(p), 0xFFFF8u);

  // Shrinking keeps the place and the data too.
  EXPECT_EQ(qelMemResize(p, 3), p);
  EXPECT_EQ(std::memcmp(p, "kep", 3), 0);
  qelMemFree(p);
}

TEST(TrackedMemory, ReAllocWithinTheReservationStaysBeyondItMoves) {
  // A maximum of 10000 bytes reserves 3 pages.
  auto* p = static_cast<BYTE*>(qelMemAlloc(100, qelMEMRESIZEABLE, 10000, qelMEMDEFAULT));
  // 10000 bytes and 8 of framing are 10008, more than two pages (8192) and within three (12288).
  ASSERT_EQ(PagesOf(p), 3u);
  for (int i = 0; i < 100; ++i) p[i] = static_cast<BYTE>(i);
  // 12280 bytes plus 8 of framing fill the three pages exactly, so the block grows where it is.
  auto* same = static_cast<BYTE*>(qelMemReAlloc(p, 3 * 4096 - 8, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  EXPECT_EQ(same, p);

  // With 12281 bytes the framed block is 12289 long, one byte over the reservation, so the data
  // has to move to a new block.
  auto* moved = static_cast<BYTE*>(qelMemReAlloc(p, 3 * 4096 - 7, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, p);
  EXPECT_EQ(qelMemIsValid(p, qelMEMDEFAULT), nullptr);  // the old block is gone
  for (int i = 0; i < 100; ++i) ASSERT_EQ(moved[i], i);
  const qelCMemEntry* e = qelMemIsValid(moved, qelMEMDEFAULT);
  EXPECT_EQ(e->m_wFlags & qelMEMTYPE, qelMEMRESIZEABLE);
  // (3 + 64) * 4096 = 274432 bytes. The extra room lets later small growth happen in place.
  EXPECT_EQ(e->m_wParam, (3u + 64u) * 4096u);  // the old reservation + 256 KB

  // Past that too, the new size itself becomes the maximum.
  auto* big = qelMemReAlloc(moved, 0x200000, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  // 2 MB is far more than the last reservation plus another 256 KB, so this time no spare room is
  // added to the maximum.
  EXPECT_EQ(qelMemIsValid(big, qelMEMDEFAULT)->m_wParam, 0x200000u);
  EXPECT_EQ(static_cast<BYTE*>(big)[99], 99);

  // Re-allocating to size 0 frees the block and returns null, so a null result isn't a failure
  // here.
  EXPECT_EQ(qelMemReAlloc(big, 0, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(qelMemIsValid(big, qelMEMDEFAULT), nullptr);
}

TEST(TrackedMemory, ReAllocChangesTypeAndCopiesTheSmallerSize) {
  // Re-allocating null acts as a plain allocation, and the default flags give a fixed block.
  auto* p = static_cast<char*>(qelMemReAlloc(nullptr, 6, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  std::memcpy(p, "hello", 6);
  // Here the old size, 6, is the smaller one, so the terminator is copied as well and q can be
  // compared as a string. The block is filled although the caller sees it read-only.
  auto* q = static_cast<char*>(qelMemReAlloc(p, 400, qelMEMREADONLY, qelMEMDEFAULT, qelMEMDEFAULT));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(TypeOf(q), qelMEMREADONLY);
  EXPECT_STREQ(q, "hello");
  EXPECT_FALSE(IsWritable(q));
  auto* r = static_cast<char*>(qelMemReAlloc(q, 3, qelMEMFIXED, qelMEMDEFAULT, qelMEMDEFAULT));
  // Now the new size is the smaller one. Only "hel" is copied, without a terminator, so the bytes
  // are compared and not a string.
  EXPECT_EQ(std::memcmp(r, "hel", 3), 0);
  EXPECT_EQ(TypeOf(r), qelMEMFIXED);
  qelMemFree(r);
}

TEST(TrackedMemory, ReadOnlyBlocksOpenOnlyWhileLocked) {
  void* p = qelMemAlloc(5000, qelMEMREADONLY, qelMEMDEFAULT, qelMEMDEFAULT);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ArenaOf(p), 2u);
  EXPECT_FALSE(IsWritable(p));
  EXPECT_EQ(qelMemLock(p), p);
  EXPECT_TRUE(IsWritable(p));
  // Offset 4999 lies past the first 4096 bytes, so this write also proves that the lock opened the
  // block's second page.
  static_cast<char*>(p)[4999] = 'x';
  qelMemUnlock(p);
  EXPECT_FALSE(IsWritable(p));
  EXPECT_EQ(static_cast<char*>(p)[4999], 'x');
  qelMemFree(p);
}

int g_reloads = 0;
// Fills a fixed 9000 bytes, so it fits only blocks of at least that size. The fill byte is the
// lParam given at allocation.
void Reload(void* lpMem, qelMEMPARAM lParam) {
  ++g_reloads;
  std::memset(lpMem, static_cast<int>(lParam), 9000);
}

TEST(TrackedMemory, DiscardableBlocksReloadThroughTheirCallback) {
  g_reloads = 0;
  // For a discardable block the first parameter carries the reload callback and the second is
  // handed on to it.
  auto* p = static_cast<BYTE*>(qelMemAlloc(9000, qelMEMDISCARDABLE, reinterpret_cast<qelMEMPARAM>(&Reload), 0x5A));
  ASSERT_NE(p, nullptr);
  // A new discardable block starts out discarded. Its data first appears when a lock runs the
  // callback.
  EXPECT_EQ(qelMemFlags(p) & (qeliMEMARENA | qelMEMTYPE | qeliMEMDISCARDED),
            2u | qelMEMDISCARDABLE | qeliMEMDISCARDED);
  EXPECT_EQ(qelMemDiscard(p), 0u);  // already discarded

  EXPECT_EQ(qelMemLock(p), p);
  EXPECT_EQ(g_reloads, 1);
  EXPECT_EQ(p[0], 0x5A);
  EXPECT_EQ(p[8999], 0x5A);
  EXPECT_EQ(qelMemFlags(p) & qeliMEMDISCARDED, 0u);
  // A locked block can't be discarded, as its holder may be using the data. The result is the
  // number of bytes given back, here none.
  EXPECT_EQ(qelMemDiscard(p), 0u);  // locked
  qelMemUnlock(p);
  EXPECT_FALSE(IsWritable(p + 4096));

  // The pages past the first are given back.
  EXPECT_EQ(qelMemDiscard(p), 8192u);
  EXPECT_NE(qelMemFlags(p) & qeliMEMDISCARDED, 0u);
  EXPECT_EQ(qelMemSize(p), 9000u);
  // Locking after a discard runs the callback a second time, which restores the data at the same
  // address.
  EXPECT_EQ(qelMemLock(p), p);
  EXPECT_EQ(g_reloads, 2);
  EXPECT_EQ(p[8999], 0x5A);
  qelMemUnlock(p);
  qelMemFree(p);
}

TEST(TrackedMemory, LockedBlocksAndUnbalancedUnlocksAreReported) {
  void* p = qelMemAlloc(8, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  std::size_t mark = LogMark();
  qelMemUnlock(p);
  EXPECT_NE(LogSince(mark).find("lpEntry->m_wLockCount > 0"), std::string::npos);
  EXPECT_EQ(qelMemIsValid(p, qelMEMDEFAULT)->m_wLockCount, 0);  // not wrapped
  // Left locked on purpose, so that the free below meets a lock count of 1.
  qelMemLock(p);
  mark = LogMark();
  qelMemFree(p);  // reported, then freed as asked
  EXPECT_NE(LogSince(mark).find("lpEntry->m_wLockCount == 0"), std::string::npos);
  EXPECT_EQ(qelMemIsValid(p, qelMEMDEFAULT), nullptr);
}

TEST(TrackedMemory, BadFlagsAreRefused) {
  struct Case {
    DWORD flags;
    bool allocates;
  } cases[] = {{0x00, false}, {0x50, false}, {qelMEMFIXED | 0x01, true}};
  // The first two flag values are refused with null. The third is reported as well but still
  // allocates, so a report alone doesn't mean failure.
  for (const Case& c : cases) {
    std::size_t mark = LogMark();
    void* p = qelMemAlloc(8, c.flags, qelMEMDEFAULT, qelMEMDEFAULT);
    EXPECT_EQ(p != nullptr, c.allocates) << c.flags;
    EXPECT_EQ(ChecksSince(mark), 1) << c.flags;
    qelMemFree(p);
  }
  std::size_t mark = LogMark();
  // This size needs about 0x100000 pages, while a block must stay below 0x10000.
  EXPECT_EQ(qelMemAlloc(0xFFFFFFF0u, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT), nullptr);
  EXPECT_NE(LogSince(mark).find("dwPagesReserve < 0x10000"), std::string::npos);
  // A resizeable block that would start beyond its own maximum is refused, as in the
  // release flavour, and reported.
  mark = LogMark();
  // 5000 bytes with framing need two pages, but a maximum of 16 bytes reserves only one.
  EXPECT_EQ(qelMemAlloc(5000, qelMEMRESIZEABLE, 16, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(ChecksSince(mark), 1);
}

TEST(TrackedMemory, GuardOverwriteIsDetectedAndReported) {
  // With 8 bytes of framing these are 11 and 308 bytes, on either side of the pool's limit of 256.
  for (DWORD size : {3u, 300u}) {  // a pool block and a heap block
    auto* p = static_cast<BYTE*>(qelMemAlloc(size, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    char guardAddress[64];
    // Built in the log's own address format, 16 upper-case hex digits with leading zeros, so the
    // search finds the exact guard address.
    std::snprintf(guardAddress, sizeof guardAddress, "0x%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(p + size));
    char firstByte[64];
    std::snprintf(firstByte, sizeof firstByte, "%u bytes at 0x%016" PRIXPTR, size,
                  reinterpret_cast<std::uintptr_t>(p));
    p[size] = 0;  // one byte past the data lands in the guard
    std::size_t mark = LogMark();
    EXPECT_EQ(qelMemFree(p), nullptr);
    std::string log = LogSince(mark);
    EXPECT_NE(log.find(std::string("Corrupted mem guard at ") + guardAddress + ". Nearest memory entries:"),
              std::string::npos)
        << log;
    std::size_t exact = log.find("  Exact: ");
    ASSERT_NE(exact, std::string::npos) << log;
    // "  Exact: " is 9 characters long, so the damaged block itself must be named directly after
    // it.
    EXPECT_EQ(log.find(firstByte), exact + 9) << log;
    EXPECT_NE(log.find("allocator_test.cpp("), std::string::npos);
    EXPECT_NE(log.find("More info:     Mem guard corrupted, more info dumped to log file"), std::string::npos)
        << log;
    EXPECT_EQ(ChecksSince(mark), 1);
    EXPECT_EQ(qelMemIsValid(p, qelMEMDEFAULT), nullptr);  // freed all the same
  }
}

TEST(TrackedMemory, PointersThatAreNoBlocksAreReportedAndLeftAlone) {
  void* p = qelMemAlloc(24, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  qelMemFree(p);
  int onStack[4] = {1, 2, 3, 4};
  struct Case {
    void* pointer;
    const char* what;
  } cases[] = {{p, "freed block"}, {&onStack[1], "stack"}, {reinterpret_cast<void*>(16), "near null"}};
  for (const Case& c : cases) {
    std::size_t mark = LogMark();
    EXPECT_EQ(qelMemSize(c.pointer), 0u) << c.what;
    EXPECT_EQ(qelMemFree(c.pointer), nullptr) << c.what;
    EXPECT_EQ(qelMemLock(c.pointer), c.pointer) << c.what;
    std::string log = LogSince(mark);
    // Size, free and lock each report the pointer once, which makes three.
    EXPECT_EQ(ChecksSince(mark), 3) << c.what << log;
    EXPECT_NE(log.find("Expression:    qelFailAlways"), std::string::npos) << c.what;
    EXPECT_NE(log.find("Invalid mem block"), std::string::npos) << c.what;
    EXPECT_EQ(qelMemIsValid(c.pointer, qelMEMDEFAULT), nullptr);
  }
  // The sum is still 10, a sign that none of the calls wrote into the array.
  EXPECT_EQ(onStack[0] + onStack[1] + onStack[2] + onStack[3], 10);

  // With qelFailAlways set the log lines stay, the checks go.
  qelFailAlways = 1;
  std::size_t mark = LogMark();
  qelMemFree(&onStack[1]);
  // Reset before the next check, because the variable is global and would silence these reports in
  // later tests too.
  qelFailAlways = 0;
  EXPECT_EQ(ChecksSince(mark), 0);
}

TEST(TrackedMemory, EntriesFallBackToTheHeapWhenTheEntryPoolIsFull) {
  // The entry class of the pool holds some 90000 records; past them entries
  // come from the heap and their blocks work the same.
  std::vector<void*> blocks;
  void* heapEntryBlock = nullptr;
  // The limit of 200000 ends the loop should the entry pool never fill up. The assertion after it
  // then fails.
  for (int i = 0; i < 200000 && !heapEntryBlock; ++i) {
    void* p = qelMemAlloc(0, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
    ASSERT_NE(p, nullptr);
    blocks.push_back(p);
    if (!(qelMemFlags(p) & qeliMEMPOOLENTRY)) heapEntryBlock = p;
  }
  ASSERT_NE(heapEntryBlock, nullptr);
  EXPECT_EQ(qelMemSize(heapEntryBlock), 0u);
  EXPECT_EQ(qeldMemWalk(nullptr), qelMemIsValid(heapEntryBlock, qelMEMDEFAULT));
  std::size_t mark = LogMark();
  for (void* p : blocks) qelMemFree(p);
  EXPECT_EQ(ChecksSince(mark), 0);
  EXPECT_EQ(qelMemIsValid(heapEntryBlock, qelMEMDEFAULT), nullptr);
}

}  // namespace

namespace {

// Newest entry first. The cap of 1000 ends the loop even if a damaged list runs in a circle.
std::vector<const qelCMemEntry*> WalkAll() {
  std::vector<const qelCMemEntry*> seen;
  for (const qelCMemEntry* e = qeldMemWalk(nullptr); e && seen.size() < 1000; e = qeldMemWalk(e)) seen.push_back(e);
  return seen;
}

TEST(TrackedMemory, TheWalkReportsAndSkipsDamagedEntries) {
  void* a = qelMemAlloc(8, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  void* b = qelMemAlloc(8, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  void* c = qelMemAlloc(8, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  auto* ea = const_cast<qelCMemEntry*>(qelMemIsValid(a, qelMEMDEFAULT));
  auto* eb = const_cast<qelCMemEntry*>(qelMemIsValid(b, qelMEMDEFAULT));
  auto* ec = const_cast<qelCMemEntry*>(qelMemIsValid(c, qelMEMDEFAULT));
  // Taken as the reference before any damage. Older blocks from elsewhere may follow the three, so
  // later walks are compared with this list and not with a fixed count.
  std::vector<const qelCMemEntry*> intact = WalkAll();
  ASSERT_GE(intact.size(), 3u);
  ASSERT_EQ(intact[0], ec);
  ASSERT_EQ(intact[1], eb);
  ASSERT_EQ(intact[2], ea);

  // A block whose entry reference was overwritten: the entry is still listed.
  DWORD ref = 0;
  std::memcpy(&ref, static_cast<BYTE*>(b) - 4, 4);
  std::memset(static_cast<BYTE*>(b) - 4, 0x55, 4);
  std::size_t mark = LogMark();
  EXPECT_EQ(WalkAll(), intact);
  EXPECT_NE(LogSince(mark).find("qelMemWalk: found entry of non existent or corrupted memory block"),
            std::string::npos);
  std::memcpy(static_cast<BYTE*>(b) - 4, &ref, 4);

  // An entry that is no longer valid: the walk resumes at the next older one.
  WORD flags = eb->m_wFlags;
  // Setting all the arena bits makes the entry's flags invalid while its links stay intact.
  eb->m_wFlags = static_cast<WORD>(flags | qeliMEMARENA);
  mark = LogMark();
  std::vector<const qelCMemEntry*> skipped = WalkAll();
  // Restored before the assertions, since a failing ASSERT leaves the function at once and the
  // entry would stay damaged.
  eb->m_wFlags = flags;
  std::string log = LogSince(mark);
  ASSERT_EQ(skipped.size(), intact.size() - 1);
  EXPECT_EQ(skipped[0], ec);
  EXPECT_EQ(skipped[1], ea);
  EXPECT_NE(log.find("qelMemWalk: inconsistent heap structure, trying to skip corrupted entry"), std::string::npos);
  EXPECT_EQ(log.find("skipping some other entries"), std::string::npos);

  // A broken forward link is bridged through the backward links, and never loops.
  qelCMemEntry* next = ec->m_lpNext;
  ec->m_lpNext = reinterpret_cast<qelCMemEntry*>(0x10);
  EXPECT_EQ(WalkAll(), intact);
  ec->m_lpNext = next;

  // By now the reference, the flags and the link have been put back, so all three blocks can be
  // freed normally.
  qelMemFree(c);
  qelMemFree(b);
  qelMemFree(a);
}

}  // namespace
