// The page pool on a private instance: page reservations, fills and reuse.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "korvel_SmartMem.h"
#include "platform/process.h"

namespace {

class SmartMemTest : public ::testing::Test {
 protected:
  void SetUp() override { pool.Construct(0, 256, 8, 0x800000, 4); }
  void TearDown() override { pool.Destroy(); }

  // Every page count of the region.
  std::vector<unsigned> PageCounts() const {
    std::vector<unsigned> counts;
    for (std::size_t off = 0; off < pool.m_dwMemorySize; off += 4096)
      counts.push_back(pool.IsRegionReserved(pool.m_dwMemory + off));
    return counts;
  }

  qelCSmartMem pool{};
};

TEST_F(SmartMemTest, SizesMapToClassesAndBlocksLieInTheirClassRegion) {
  struct Case {
    DWORD size;
    DWORD blockSize;
  } cases[] = {{1, 8}, {8, 8}, {9, 16}, {248, 248}, {249, 256}, {256, 256}};
  for (const Case& c : cases) {
    void* p = pool.AllocBlock(c.size);
    ASSERT_NE(p, nullptr) << c.size;
    DWORD index = (c.blockSize / 8) - 1;
    const qelCSmartMem::CPageHeader* header = pool.ClassHeader(index);
    ASSERT_NE(header, nullptr) << c.size;
    EXPECT_EQ(header->m_dwBlockSize, c.blockSize);
    EXPECT_TRUE(pool.IsMemBlock(p));
    // Blocks start 4 bytes below an 8-aligned address.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 4u) << c.size;
    pool.FreeBlock(p);
  }
  EXPECT_EQ(pool.AllocBlock(0), nullptr);
  EXPECT_EQ(pool.AllocBlock(257), nullptr);
}

TEST_F(SmartMemTest, FreshPagesReadDCAndFreedBlocksReadCD) {
  auto* a = static_cast<BYTE*>(pool.AllocBlock(64));
  auto* b = static_cast<BYTE*>(pool.AllocBlock(64));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(a[i], 0xDC) << i;
  std::memset(a, 0x11, 64);
  pool.FreeBlock(a);
  // b keeps a's page committed, so a's bytes can still be read.
  ASSERT_TRUE(pool.IsRegionReserved(a));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(a[i], 0xCD) << i;
  // Freed blocks come back last-in first-out.
  EXPECT_EQ(pool.AllocBlock(64), a);
  pool.FreeBlock(a);
  pool.FreeBlock(b);
}

TEST_F(SmartMemTest, OneEmptyPageStaysCommittedTheNextOneGoes) {
  // A block allocated and freed in a loop keeps its page: no commit and decommit each time.
  auto* p = static_cast<BYTE*>(pool.AllocBlock(256));
  ASSERT_NE(p, nullptr);
  for (int round = 0; round < 100; ++round) {
    pool.FreeBlock(p);
    ASSERT_EQ(pool.IsRegionReserved(p), 0u);
    ASSERT_FALSE(pool.IsMemBlock(p));
    ASSERT_TRUE(plat::IsReadable(p, 256)) << round;
    ASSERT_EQ(pool.AllocBlock(256), p);
    ASSERT_EQ(p[0], 0xDC);  // the kept page reads as fresh again
  }
  // A second empty page (another class) takes the kept one's place, which is decommitted.
  auto* q = static_cast<BYTE*>(pool.AllocBlock(128));
  ASSERT_NE(q, nullptr);
  pool.FreeBlock(p);
  pool.FreeBlock(q);
  EXPECT_FALSE(plat::IsReadable(p, 1));
  EXPECT_TRUE(plat::IsReadable(q, 128));
  EXPECT_EQ(pool.IsRegionReserved(q), 0u);
}

TEST_F(SmartMemTest, APageFullOfSmallBlocksStaysCommittedWhileAnyIsLive) {
  // 512 blocks of 8 bytes share one page: more reservations than a byte counts.
  std::vector<BYTE*> blocks;
  for (int i = 0; i < 1200; ++i) blocks.push_back(static_cast<BYTE*>(pool.AllocBlock(8)));
  for (std::size_t i = 0; i < blocks.size(); i += 2) pool.FreeBlock(blocks[i]);
  for (std::size_t i = 1; i < blocks.size(); i += 2) {
    ASSERT_TRUE(pool.IsMemBlock(blocks[i])) << i;
    ASSERT_TRUE(plat::IsReadable(blocks[i], 8)) << i;
    ASSERT_EQ(blocks[i][0], 0xDC) << i;
  }
  for (std::size_t i = 1; i < blocks.size(); i += 2) pool.FreeBlock(blocks[i]);
  EXPECT_EQ(pool.IsRegionReserved(blocks[600]), 0u);
}

TEST_F(SmartMemTest, FreeStackCrossingPageBoundariesKeepsCountsBalanced) {
  // 3000 blocks of 32 bytes put more than a page of entries on the free stack.
  std::vector<void*> blocks;
  for (int i = 0; i < 3000; ++i) blocks.push_back(pool.AllocBlock(32));
  std::vector<unsigned> before = PageCounts();
  for (int round = 0; round < 300; ++round) {
    for (void* p : blocks) pool.FreeBlock(p);
    for (void*& p : blocks) p = pool.AllocBlock(32);
  }
  for (unsigned c : PageCounts()) ASSERT_LT(c, 255u);
  EXPECT_EQ(PageCounts(), before);
  // Back and forth over the free stack's first page boundary: the slot at the
  // boundary is the first of its page.
  const std::size_t slotsOnFirstPage = (4096 - sizeof(qelCSmartMem::CPageHeader)) / 4;
  for (std::size_t i = 0; i < slotsOnFirstPage; ++i) pool.FreeBlock(blocks[i]);
  std::vector<unsigned> atBoundary = PageCounts();
  void* crossing = blocks[slotsOnFirstPage];
  for (int round = 0; round < 600; ++round) {
    pool.FreeBlock(crossing);
    ASSERT_EQ(pool.AllocBlock(32), crossing);
  }
  EXPECT_EQ(PageCounts(), atBoundary);
  for (std::size_t i = slotsOnFirstPage; i-- > 0;) ASSERT_EQ(pool.AllocBlock(32), blocks[i]);
  for (void* p : blocks) pool.FreeBlock(p);
  const qelCSmartMem::CPageHeader* header = pool.ClassHeader(3);
  EXPECT_EQ(header->m_dwBlocksInUse, 0u);
  EXPECT_EQ(header->m_dwNumOfBlocks, 3000u);
}

TEST_F(SmartMemTest, AFullClassGivesNull) {
  qelCSmartMem small{};
  // One class of 32-byte blocks in a single page: header, stack and blocks share it.
  small.Construct(0, 32, 32, 4096);
  std::vector<void*> blocks;
  while (void* p = small.AllocBlock(32)) blocks.push_back(p);
  const qelCSmartMem::CPageHeader* header = small.ClassHeader(0);
  ASSERT_NE(header, nullptr);
  DWORD room = 4096 - sizeof(qelCSmartMem::CPageHeader);
  EXPECT_EQ(header->m_dwMaxNumOfBlocks, (room - 4 * (room / 32)) / 32);
  EXPECT_EQ(blocks.size(), header->m_dwMaxNumOfBlocks);
  // A freed block can be taken again, and then the class is full once more.
  small.FreeBlock(blocks.back());
  EXPECT_EQ(small.AllocBlock(32), blocks.back());
  EXPECT_EQ(small.AllocBlock(32), nullptr);
  for (void* p : blocks) small.FreeBlock(p);
  small.Destroy();
}

}  // namespace
