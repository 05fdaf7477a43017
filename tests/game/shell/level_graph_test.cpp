// The level graph's keys and values: where an exit leads, and what is refused.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/level_graph.h"

namespace {

TEST(LevelGraph, KeysFitElevenCharactersOrAreRefused) {
  // Eleven characters and the closing zero.
  char key[12];
  ASSERT_TRUE(MakeLevelExitKey(3, 1, 2, key));
  EXPECT_STREQ(key, "3:1:2");
  // The longest key that fits: 3 + 1 + 3 + 1 + 3 = 11. One more digit, as in 1234:123:123, makes
  // 12 and is refused.
  ASSERT_TRUE(MakeLevelExitKey(123, 123, 123, key));
  EXPECT_STREQ(key, "123:123:123");
  EXPECT_FALSE(MakeLevelExitKey(1234, 123, 123, key));
  EXPECT_FALSE(MakeLevelExitKey(INT_MAX, 0, 0, key));
  // A refusal empties the buffer, so the key of an earlier call cannot be mistaken for the result.
  EXPECT_STREQ(key, "");
  EXPECT_FALSE(MakeLevelExitKey(12345, 123, 1234, key));
}

TEST(LevelGraph, ValuesSplitAtTheLastColonAndConvertLikeDecimalNumbers) {
  struct Case {
    const char* value;
    LevelExitValue result;
    int level, entrance;
  } const cases[] = {
      {"4:2", LevelExitValue::Ok, 4, 2},
      {"0:0", LevelExitValue::Ok, 0, 0},
      {"1:5:3", LevelExitValue::Ok, 1, 3},       // "1:5" converts to 1
      {" -2:+7x", LevelExitValue::Ok, -2, 7},    // blanks and a sign; stops at the first other character
      {"abc:", LevelExitValue::Ok, 0, 0},        // no digits give 0
      {"1234567:1234567", LevelExitValue::Ok, 1234567, 1234567},
      {"12345678:1", LevelExitValue::TooLong, -1, -1},
      {"1:12345678", LevelExitValue::TooLong, -1, -1},
      {nullptr, LevelExitValue::Missing, -1, -1},
      {"", LevelExitValue::Empty, -1, -1},
      {"42", LevelExitValue::NoColon, -1, -1},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows whether the target was written. It changes only on Ok: "1:12345678" has
    // a usable level, yet both fields stay -1. Each side of the last colon may hold seven
    // characters, so 1234567 passes and 12345678 is too long.
    LevelExitTarget target{-1, -1};
    EXPECT_EQ(ParseLevelExitValue(c.value, target), c.result) << (c.value ? c.value : "(null)");
    EXPECT_EQ(target.level, c.level) << (c.value ? c.value : "(null)");
    EXPECT_EQ(target.entrance, c.entrance) << (c.value ? c.value : "(null)");
  }
}

}  // namespace
