// The system random source.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/random.h"

namespace {

TEST(RandomBytes, FillsTheBufferDifferentlyEachTime) {
  unsigned char a[32] = {}, b[32] = {};
  ASSERT_TRUE(plat::RandomBytes(a, sizeof a));
  ASSERT_TRUE(plat::RandomBytes(b, sizeof b));
  // Two independent draws of 32 bytes agree with a chance of 1 in 2^256, practically never.
  EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}

}  // namespace
