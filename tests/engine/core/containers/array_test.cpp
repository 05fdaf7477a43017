/*
 * Tests the bounds checks and resizing of qelCArray, the ring order of qelCQueue and the ownership
 * rules of qelCPointer. FailedChecks runs a lambda and yields the expression texts of the checks
 * that failed in it, which are compared with the expected list; an empty list means that nothing
 * was reported. The texts must match exactly, so rewording a check in the engine breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include "../unattended_boxes.h"
#include "korvel_Array.h"

using Checks = std::vector<std::string>;
using unattended::FailedChecks;

TEST(CheckedArray, AccessOutsideTheBoundsIsReportedAndTouchesNoElement) {
  qelCArray<int> array(3, 0, 5);  // indices 5, 6, 7
  for (int i = 5; i <= 7; ++i) array[i] = i * 10;

  struct Case {
    int pos;
    const char* expression;
  };
  // One step outside each end, then the extremes of int. Position 8 gives 8 - 5 = 3, which is not
  // below the size 3; a position below 5 must be reported by the first check alone.
  for (const Case& c : {Case{4, "nPos>=m_nFirst"}, Case{8, "(DWORD)(nPos-m_nFirst)<m_dwSize"},
                        Case{-2147483647 - 1, "nPos>=m_nFirst"}, Case{2147483647, "(DWORD)(nPos-m_nFirst)<m_dwSize"}}) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(FailedChecks([&] { array[c.pos] = 99; }), Checks{c.expression});
  }
  // The ignored accesses went elsewhere: the elements are as written.
  EXPECT_EQ(array[5], 50);
  EXPECT_EQ(array[6], 60);
  EXPECT_EQ(array[7], 70);
  EXPECT_TRUE(FailedChecks([&] { array[5] = array[7]; }).empty());
}

TEST(CheckedArray, WithoutDataEveryUseIsReported) {
  qelCArray<int> array;
  EXPECT_EQ(FailedChecks([&] { array[0] = 1; }), Checks{"m_lpData"});
  EXPECT_EQ(FailedChecks([&] { array.FillByte(0); }), Checks{"m_lpData"});
  // An array that had data and lost it must behave like one that never had any.
  array.Construct(2);
  array.Destruct();
  EXPECT_EQ(array.GetSize(), 0u);
  EXPECT_EQ(FailedChecks([&] { (void)array[0]; }), Checks{"m_lpData"});
}

TEST(CheckedArray, ResizeableArrayGrowsInPlaceKeepingItsElements) {
  qelCArray<unsigned> array(4, 100, 0);
  array.FillByte(0xAB);
  EXPECT_EQ(array[3], 0xABABABABu);
  array[0] = 7;
  unsigned* before = array.GetData();
  array.Resize(100);
  EXPECT_EQ(array.GetSize(), 100u);
  // Growing from 4 to 100 elements must not move the block, so a pointer taken before Resize stays
  // good.
  EXPECT_EQ(array.GetData(), before);
  EXPECT_EQ(array[0], 7u);
  array[99] = 9;
  EXPECT_TRUE(FailedChecks([&] { array[99] = 10; }).empty());

  // Construct again starts over with a new first index.
  array.Construct(2, 0, -1);
  EXPECT_EQ(array.GetFirst(), -1);
  // With first index -1 and size 2 the valid indices are -1 and 0. Only the third write is
  // reported, as 1 - (-1) = 2 is not below 2.
  EXPECT_EQ(FailedChecks([&] { array[-1] = 1; array[0] = 2; array[1] = 3; }),
            Checks{"(DWORD)(nPos-m_nFirst)<m_dwSize"});
}

TEST(CheckedArray, ElementCountThatOverflowsABlockIsRefused) {
  struct Big {
    char bytes[1024];
  };
  qelCArray<Big> array;
  // 0x01000000 elements of 1024 bytes make 2^34 bytes. The low 32 bits of that are zero, so a
  // 32-bit product would pass for an empty block.
  EXPECT_EQ(FailedChecks([&] { array.Construct(0x01000000); }).size(), 1u);
  EXPECT_EQ(array.GetData(), nullptr);
  EXPECT_EQ(array.GetSize(), 0u);
}

TEST(RingQueue, FillsRefusesWhenFullAndWrapsAround) {
  qelCQueue<int> queue(4);
  for (int v = 1; v <= 4; ++v) EXPECT_EQ(queue.Push(v), 1);
  // Starts at 1 so that the 0 tested below can only come from Push.
  int refused = 1;
  EXPECT_EQ(FailedChecks([&] { refused = queue.Push(5); }), Checks{"m_dwUsed<m_dwSize"});
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(queue.GetUsed(), 4u);

  EXPECT_EQ(queue.Pop(), 1);
  EXPECT_EQ(queue.Pop(), 2);
  // The next two go to the start of the ring.
  queue.Push(5);
  queue.Push(6);
  // 3 and 4 still sit in slots 2 and 3, so 5 and 6 took slots 0 and 1 and the next free slot is 2.
  EXPECT_EQ(queue.m_nTail, 2);
  EXPECT_EQ(queue.m_lpData[0], 5);
  EXPECT_EQ(queue.m_lpData[1], 6);
  for (int v : {3, 4, 5, 6}) EXPECT_EQ(queue.Pop(), v);
  EXPECT_TRUE(queue.IsEmpty());

  int taken = -1;
  EXPECT_EQ(FailedChecks([&] { taken = queue.Pop(); }), Checks{"m_dwUsed>0"});
  EXPECT_EQ(taken, 0);
  queue.Destruct();
  EXPECT_EQ(queue.GetSize(), 0u);
  EXPECT_EQ(queue.m_lpData, nullptr);
}

TEST(OwningPointer, FreesItsBlockWhenItGoesAndWhenItTakesAnother) {
  // Three blocks for three fates: replaced by an assignment, freed at the end of the scope, and
  // detached.
  char* first = static_cast<char*>(qelMemAlloc(16, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  char* second = static_cast<char*>(qelMemAlloc(16, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  char* kept = static_cast<char*>(qelMemAlloc(16, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  {
    qelCPointer<char> owner(first);
    EXPECT_EQ(static_cast<char*>(owner), first);
    owner = second;  // frees the first
    EXPECT_EQ(owner.Get(), second);
    qelCPointer<char> other(kept);
    EXPECT_EQ(other.Detach(), kept);
  }  // frees the second, not the detached one
  // Looked up while the block is still live; the free comes before the verdict, so the block is
  // released either way.
  bool bLookup = qelMemIsValid(kept, qelMEMDEFAULT) != nullptr;
  qelMemFree(kept);
  // (A block left unfreed also shows as a leak in the sanitizer build.)
  EXPECT_TRUE(bLookup) << "a live block is not found";
  EXPECT_EQ(qelMemIsValid(first, qelMEMDEFAULT), nullptr);
  EXPECT_EQ(qelMemIsValid(second, qelMEMDEFAULT), nullptr);
}
