/*
 * Writes the three numbers of a reached exit as one lookup key and reads a looked-up value back as
 * two numbers, refusing a text over its length limit instead of cutting it.
 */
#include "shell/level_graph.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kKeyLength = 11;
constexpr std::size_t kPartLength = 7;

int DecimalPrefix(const char* text, std::size_t length) {
  std::size_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;  // at most 7 characters: no overflow
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

bool MakeLevelExitKey(int level, int startFrame, int steps, char (&key)[12]) {
  // snprintf returns the length the whole text needs even when it had to cut it: 100:2000:300
  // needs 12, one over the limit, so the cut key is emptied.
  const int written = std::snprintf(key, sizeof key, "%d:%d:%d", level, startFrame, steps);
  if (written < 0 || static_cast<std::size_t>(written) > kKeyLength) {
    key[0] = '\0';
    return false;
  }
  return true;
}

LevelExitValue ParseLevelExitValue(const char* value, LevelExitTarget& target) {
  if (!value) return LevelExitValue::Missing;
  if (!*value) return LevelExitValue::Empty;
  const char* colon = std::strrchr(value, ':');
  if (!colon) return LevelExitValue::NoColon;
  // With "12:3:4" the first part is "12:3" and its conversion stops at the inner colon, giving
  // level 12 and entrance 4.
  const std::size_t first = static_cast<std::size_t>(colon - value);
  const std::size_t second = std::strlen(colon + 1);
  if (first > kPartLength || second > kPartLength) return LevelExitValue::TooLong;
  target.level = DecimalPrefix(value, first);
  target.entrance = DecimalPrefix(colon + 1, second);
  return LevelExitValue::Ok;
}
