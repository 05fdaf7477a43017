// Handles and reference pointers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel_Memory.h"
#include "memory_log_support.h"

using memory_tests::LogMark;
using memory_tests::LogSince;

namespace {

// Shared by the tests here, so a test that checks it clears it first.
std::vector<std::pair<qelHNDVALUE, DWORD>> g_released;
DWORD Released(qelHNDVALUE value, DWORD param) {
  g_released.emplace_back(value, param);
  return 0;
}

TEST(Handles, ReleasedIndexComesBackWithANewNumber) {
  g_released.clear();
  int object = 0;
  auto value = reinterpret_cast<qelHNDVALUE>(&object);  // a handle can stand for an address
  qelHANDLE h = qelHndCreate(value, Released);
  ASSERT_NE(h, 0u);
  // The low 16 bits of a handle are its index in qellpHMemory, the high 16 bits a number that
  // changes on reuse.
  DWORD index = h & 0xFFFF;
  EXPECT_GE(index, 1u);
  EXPECT_EQ(qelHndIsValid(h), 1u);
  EXPECT_EQ(qellpHMemory[index].m_dwValue, value);
  EXPECT_EQ(qellpHMemory[index].m_fLocked, 0);

  EXPECT_EQ(qelHndRelease(h, 5), 0u);
  ASSERT_EQ(g_released.size(), 1u);
  EXPECT_EQ(g_released[0], std::make_pair(value, DWORD{5}));
  EXPECT_EQ(qelHndIsValid(h), 0u);

  qelHANDLE again = qelHndCreate(99, nullptr);
  EXPECT_EQ(again & 0xFFFF, index);
  // The new number is what keeps the old handle invalid although its index is in use again.
  EXPECT_NE(again >> 16, h >> 16);
  EXPECT_EQ(qelHndIsValid(h), 0u);
  EXPECT_EQ(qelHndIsValid(again), 1u);
  qelHndRelease(again, 0);
}

TEST(Handles, ReferencesAreCountedAndBadHandlesReported) {
  g_released.clear();
  qelHANDLE h = qelHndCreate(1, Released);
  DWORD index = h & 0xFFFF;
  ++qellpHMemory[index].m_wRefCount;  // callers share a handle by counting it up
  // The count drops from 2 to 1, so the callback must not run yet.
  qelHndRelease(h, 0);
  EXPECT_TRUE(g_released.empty());
  EXPECT_EQ(qelHndIsValid(h), 1u);
  qelHndRelease(h, 0);
  EXPECT_EQ(g_released.size(), 1u);

  EXPECT_EQ(qelHndRelease(0, 0), 0u);  // null is no error
  // Three ways to be bad: already released, index 0, which no handle gets, and index 0xFFFF, which
  // isn't in use.
  for (qelHANDLE bad : {h, qelHANDLE{0x12340000}, qelHANDLE{0x0001FFFF}}) {
    std::size_t mark = LogMark();
    EXPECT_EQ(qelHndRelease(bad, 0), 0u);
    EXPECT_NE(LogSince(mark).find("qelHndIsValid (hHandle)"), std::string::npos) << std::hex << bad;
  }
  EXPECT_EQ(g_released.size(), 1u);
}

TEST(Handles, ManyHandlesGrowTheTable) {
  std::vector<qelHANDLE> handles;
  for (int i = 0; i < 3000; ++i) handles.push_back(qelHndCreate(static_cast<qelHNDVALUE>(i), nullptr));
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(qelHndIsValid(handles[i]), 1u) << i;
    // Growing the table must keep the values of earlier handles. The first value is 0, which is as
    // valid as any other.
    ASSERT_EQ(qellpHMemory[handles[i] & 0xFFFF].m_dwValue, static_cast<qelHNDVALUE>(i));
  }
  for (qelHANDLE h : handles) qelHndRelease(h, 0);
  for (qelHANDLE h : handles) ASSERT_EQ(qelHndIsValid(h), 0u);
}

TEST(ReferencePointers, TheLastReleaseCallsBack) {
  g_released.clear();
  int object = 0;
  qelCRefPtr* rp = qelRfpCreate(&object, Released);
  ASSERT_NE(rp, nullptr);
  EXPECT_EQ(rp->m_lpAddress, &object);
  EXPECT_EQ(rp->m_dwRefCount, 1u);
  EXPECT_EQ(rp->m_dwReserved, 1u);
  ++rp->m_dwRefCount;
  qeliRfpRelease(rp, 3);
  EXPECT_TRUE(g_released.empty());
  qeliRfpRelease(rp, 4);
  ASSERT_EQ(g_released.size(), 1u);
  EXPECT_EQ(g_released[0], std::make_pair(reinterpret_cast<qelHNDVALUE>(&object), DWORD{4}));

  // Something that is no reference pointer is reported and left alone.
  qelCRefPtr fake{&object, 1, Released, 1};
  std::size_t mark = LogMark();
  qeliRfpRelease(&fake, 0);
  qeliRfpRelease(nullptr, 0);
  // One report for the fake and one for null. Unlike a null handle, a null reference pointer
  // counts as an error.
  EXPECT_EQ(memory_tests::CountOf(LogSince(mark), "user decided to ignore assertion reason"), 2);
  EXPECT_EQ(fake.m_dwRefCount, 1u);
  EXPECT_EQ(g_released.size(), 1u);
}

}  // namespace
