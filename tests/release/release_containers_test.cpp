#include <gtest/gtest.h>

#include "korvel_Array.h"
#include "korvel_Hash.h"
#include "release_env.h"

// The game's containers are templates compiled into its own code: they must build
// against the release headers and run over the release allocator.
TEST(ReleaseContainers, ArraysAndLabelTablesWorkOverTheReleaseAllocator) {
  qelCArray<int> numbers(10, 1000);
  for (int i = 0; i < 10; ++i) numbers[i] = i * i;
  int* before = numbers.GetData();
  numbers.Resize(1000);  // within its maximum: grows in place
  EXPECT_EQ(numbers.GetData(), before);
  EXPECT_EQ(numbers.GetSize(), 1000u);
  numbers[999] = 7;
  EXPECT_EQ(numbers[9], 81);
  EXPECT_EQ(numbers[999], 7);

  qelCHashArray<int> labels(11, 2, 1024, 65535, nullptr);
  labels.Add("Snake", 3);
  labels.Add("snake2", 4);
  EXPECT_EQ(labels["SNAKE"], 3);  // mode bit 1 clear: without case
  EXPECT_FALSE(labels.Exists("missing"));

  qelCHash<LPCSTR, int> table;
  table.Set("sprSnake", 12);
  EXPECT_EQ(table.Get("sprSnake"), 12);
  EXPECT_EQ(table.Get("absent"), 0);  // no check in this flavour, a zero value
}
