/*
 * Tests qelCDataStack, a growing byte store whose Add returns the offset of the new element.
 * Offsets stay valid when the block moves, whereas a pointer from GetData does not.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../unattended_boxes.h"
#include "korvel_DataStack.h"

namespace {

TEST(DataStack, AppendsElementsAndFindsThemByOffset) {
  qelCDataStack stack;
  EXPECT_EQ(stack.GetSize(), 0u);
  EXPECT_EQ(stack.Add("abc", 4), 0u);
  EXPECT_EQ(stack.Add("de", 3), 4u);
  EXPECT_EQ(stack.Add(nullptr, 2), 7u);  // room only, zeroed
  EXPECT_EQ(stack.Add("", 0), 9u);       // an empty element is still counted
  EXPECT_EQ(stack.GetSize(), 9u);
  EXPECT_EQ(stack.GetCount(), 4u);
  // Nine bytes: "abc" and its zero, "de" and its zero, then the two zeroed bytes of the reserved
  // room.
  EXPECT_EQ(std::memcmp(stack.GetData(), "abc\0de\0\0\0", 9), 0);

  stack.Empty();
  EXPECT_EQ(stack.GetSize(), 0u);
  EXPECT_EQ(stack.GetCount(), 0u);
  EXPECT_EQ(stack.Add("x", 1), 0u);
  EXPECT_EQ(stack.GetData()[0], 'x');
}

TEST(DataStack, GrowsPastItsFirstReservationKeepingItsBytes) {
  qelCDataStack stack;
  std::vector<BYTE> block(4096);
  for (DWORD i = 0; i < 600; ++i) {  // 2.4 MB: the block moves at least twice
    std::memset(block.data(), static_cast<int>(i & 0xFF), block.size());
    ASSERT_EQ(stack.Add(block.data(), 4096), i * 4096);
  }
  // The last byte of a block shows that the whole block was carried along.
  for (DWORD i = 0; i < 600; ++i) ASSERT_EQ(stack.GetData()[i * 4096 + 4095], static_cast<BYTE>(i & 0xFF)) << i;
}

TEST(DataStack, RefusesWhatCannotFitAndStaysAsItWas) {
  qelCDataStack stack;
  ASSERT_EQ(stack.Add("abc", 3), 0u);
  // In 32 bits, 3 plus this size wraps round to 2, so a plain check of the sum would let it pass.
  EXPECT_EQ(stack.Add("x", 0xFFFFFFFFu), qelDATASTACK_NOOFFSET);
  // Three bytes are in use, so this asks for one byte more than the maximum.
  EXPECT_EQ(stack.Add("x", qelDATASTACK_MAXSIZE - 2), qelDATASTACK_NOOFFSET);
  EXPECT_EQ(stack.GetSize(), 3u);
  EXPECT_EQ(stack.GetCount(), 1u);
  EXPECT_EQ(std::memcmp(stack.GetData(), "abc", 3), 0);
}

}  // namespace
