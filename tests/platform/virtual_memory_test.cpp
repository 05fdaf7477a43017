// Reserved address space: commit, decommit, protection and safe reads.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/virtual_memory.h"

namespace {

constexpr std::size_t kPage = plat::kVirtualPageSize;

// The result of VirtualQuery is dropped, so tests judge an address by the fields alone.
plat::VirtualRegionInfo Query(const void* p) {
  plat::VirtualRegionInfo info;
  plat::VirtualQuery(p, info);
  return info;
}

TEST(VirtualMemory, PagesGoThroughReserveCommitProtectAndDecommit) {
  auto* base = static_cast<unsigned char*>(plat::VirtualReserve(4 * kPage));
  ASSERT_NE(base, nullptr);
  char byte = 0;
  EXPECT_TRUE(Query(base).mapped);
  EXPECT_FALSE(Query(base).readable);
  // Reserved pages have no access yet; VirtualRead has to report that as false, where a plain read
  // would fault.
  EXPECT_FALSE(plat::VirtualRead(base, &byte, 1));

  // Committing a range commits every page it touches.
  ASSERT_TRUE(plat::VirtualCommit(base + kPage - 1, 2));
  // The two bytes committed are the last of page 0 and the first of page 1, so both pages become
  // usable while page 2 stays only reserved.
  EXPECT_FALSE(Query(base + 2 * kPage).readable);
  std::memset(base, 7, 2 * kPage);
  EXPECT_TRUE(plat::VirtualRead(base + kPage, &byte, 1));
  EXPECT_EQ(byte, 7);

  ASSERT_TRUE(plat::VirtualProtectReadOnly(base, kPage));
  EXPECT_TRUE(Query(base).readable);
  EXPECT_FALSE(Query(base).writable);
  // Protection applies to the page asked for; its neighbour stays writable.
  EXPECT_TRUE(Query(base + kPage).writable);
  ASSERT_TRUE(plat::VirtualProtectReadWrite(base, kPage));
  EXPECT_TRUE(Query(base).writable);

  // Decommitted pages lose their contents and read zero when committed again.
  ASSERT_TRUE(plat::VirtualDecommit(base + kPage, kPage));
  EXPECT_FALSE(plat::VirtualRead(base + kPage, &byte, 1));
  ASSERT_TRUE(plat::VirtualCommit(base + kPage, kPage));
  EXPECT_EQ(base[kPage], 0);
  EXPECT_EQ(base[0], 7);

  EXPECT_TRUE(plat::VirtualRelease(base, 4 * kPage));
  // Passes whether the address is now unmapped or mapped without read access.
  EXPECT_FALSE(Query(base).mapped && Query(base).readable);
}

TEST(VirtualMemory, BadArgumentsFailQuietly) {
  EXPECT_EQ(plat::VirtualReserve(0), nullptr);
  EXPECT_FALSE(plat::VirtualCommit(nullptr, kPage));
  EXPECT_FALSE(plat::VirtualRelease(nullptr, kPage));
  char into[4];
  // Address 16 is not null but lies in the lowest page, which is normally unmapped, so a null
  // check alone would not be enough.
  EXPECT_FALSE(plat::VirtualRead(reinterpret_cast<void*>(16), into, sizeof into));
  EXPECT_FALSE(plat::VirtualRead(nullptr, into, sizeof into));
}

}  // namespace
