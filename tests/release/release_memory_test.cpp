#include <gtest/gtest.h>

#include <cstring>

#include "korvel_Memory.h"
#include "release_env.h"

namespace {

const qelCMemEntry* Entry(void* p) { return qelMemIsValid(p, qelMEMDEFAULT); }

// The entry's flags without the bit that says where the entry record came from.
DWORD BlockFlags(void* p) { return qelMemFlags(p) & ~qeliMEMPOOLENTRY; }

}  // namespace

TEST(ReleaseMemory, BlocksCarryNoGuardAndGoWhereTheirTypeSays) {
  struct Case {
    const char* what;
    DWORD size, flags;
    qelMEMPARAM wParam;
    DWORD blockFlags;  // type, arena and state bits
    qelMEMPARAM keptWParam;
    WORD pages;
  };
  const Case cases[] = {
      // 252 data bytes and the entry reference fill the pool's largest class exactly.
      {"fixed, pooled", 252, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMFIXED | 0, qelMEMDEFAULT, 1},
      {"fixed, heap", 253, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMFIXED | 1, qelMEMDEFAULT, 1},
      {"resizeable without maximum", 64, qelMEMRESIZEABLE, 0, qelMEMFIXED | 0, 0, 1},
      {"resizeable, default maximum", 64, qelMEMRESIZEABLE, qelMEMDEFAULT, qelMEMRESIZEABLE | 2, 0xFFFFC, 256},
      {"resizeable, 8 KB maximum", 64, qelMEMRESIZEABLE, 0x2000, qelMEMRESIZEABLE | 2, 0x2000, 3},
      {"read only", 5000, qelMEMREADONLY, qelMEMDEFAULT, qelMEMREADONLY | 1, qelMEMDEFAULT, 2},
      {"discardable", 5000, qelMEMDISCARDABLE, qelMEMDEFAULT, qelMEMDISCARDABLE | 0x102, qelMEMDEFAULT, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    void* p = qelMemAlloc(c.size, c.flags, c.wParam, qelMEMDEFAULT);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BlockFlags(p), c.blockFlags);
    const qelCMemEntry* e = Entry(p);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_dwSize, c.size);
    EXPECT_EQ(e->m_wParam & 0xFFFFFFFFu, c.keptWParam);
    EXPECT_EQ(e->m_wPagesMax, c.pages);
    EXPECT_EQ(static_cast<BYTE*>(e->m_lpMem) + 4, p);
    // Every data byte is the caller's, read-only blocks included: nothing is protected.
    if (!(e->m_wFlags & qeliMEMDISCARDED)) std::memset(p, 0xA5, c.size);
    EXPECT_EQ(qelMemFree(p), nullptr);
    EXPECT_EQ(Entry(p), nullptr);
  }
}

TEST(ReleaseMemory, ReAllocOfAResizeableBlockStaysInItsPagesAndMovesOneByteBeyond) {
  // 0x3000 and the entry reference need 4 pages.
  auto* p = static_cast<BYTE*>(qelMemAlloc(100, qelMEMRESIZEABLE, 0x3000, qelMEMDEFAULT));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Entry(p)->m_wPagesMax, 4);
  std::memset(p, 0x5A, 100);

  const DWORD fits = 4 * 0x1000 - 4;
  EXPECT_EQ(qelMemReAlloc(p, fits, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT), p);
  EXPECT_EQ(qelMemSize(p), fits);
  p[fits - 1] = 0x77;

  auto* moved = static_cast<BYTE*>(qelMemReAlloc(p, fits + 1, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, p);
  EXPECT_EQ(Entry(p), nullptr);  // the old block is freed
  const qelCMemEntry* e = Entry(moved);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_wParam, 4u * 0x1000 + 0x40000);
  EXPECT_EQ(e->m_dwSize, fits + 1);
  EXPECT_EQ(BlockFlags(moved), qelMEMRESIZEABLE | 2);
  EXPECT_EQ(moved[0], 0x5A);
  EXPECT_EQ(moved[99], 0x5A);
  EXPECT_EQ(moved[fits - 1], 0x77);
  moved[fits] = 1;  // the new byte is there to write
  qelMemFree(moved);
}

TEST(ReleaseMemory, ReAllocOfOtherBlocksAndTheSpecialSizes) {
  auto* p = static_cast<char*>(qelMemAlloc(10, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "abcdefghij", 10);
  // A fixed block always moves; the smaller size is carried over.
  auto* q = static_cast<char*>(qelMemReAlloc(p, 4, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::string(q, 4), "abcd");
  EXPECT_EQ(qelMemSize(q), 4u);
  // Size 0 frees; no block allocates.
  EXPECT_EQ(qelMemReAlloc(q, 0, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(Entry(q), nullptr);
  void* fresh = qelMemReAlloc(nullptr, 32, qelMEMRESIZEABLE, 0x1000, qelMEMDEFAULT);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(BlockFlags(fresh), qelMEMRESIZEABLE | 2);
  qelMemFree(fresh);
}

TEST(ReleaseMemory, RequestsThatNoArenaCanServeGiveNull) {
  // An unknown type, a size beyond the reserve, a reserve beyond 16-bit page counts.
  EXPECT_EQ(qelMemAlloc(16, 0x50, qelMEMDEFAULT, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(qelMemAlloc(5000, qelMEMRESIZEABLE, 16, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(qelMemAlloc(16, qelMEMRESIZEABLE, 0x10000000, qelMEMDEFAULT), nullptr);
  // A pointer that is no block is refused without a report and left alone.
  char stack[16] = {};
  EXPECT_EQ(qelMemReAlloc(stack + 4, 32, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(qelMemFree(stack + 4), nullptr);
}
