// FILETIME conversions from and to Unix time.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/filetime.h"

namespace {

TEST(FileTime, ConvertsFromAndToUnixTime) {
  EXPECT_EQ(plat::FileTimeValue(plat::FileTimeFromUnix(0)), plat::kFileTimeOfUnixEpoch);
  // 2000-01-01 00:00:00 UTC, plus 1.5 s.
  FILETIME y2k = plat::FileTimeFromUnix(946684801, 500000000);
  EXPECT_EQ(plat::FileTimeValue(y2k), 125911584015000000ull);
  EXPECT_EQ(plat::UnixFromFileTime(y2k), 946684801);
  // Before 1970 rounds down; before 1601 and past the range are clamped.
  EXPECT_EQ(plat::UnixFromFileTime(plat::FileTimeOf(plat::kFileTimeOfUnixEpoch - 1)), -1);
  EXPECT_EQ(plat::FileTimeValue(plat::FileTimeFromUnix(-11644473601)), 0u);
  EXPECT_EQ(plat::FileTimeValue(plat::FileTimeFromUnix(INT64_MAX)), ~0ull);
  FILETIME now = plat::CurrentFileTime();
  EXPECT_GT(plat::UnixFromFileTime(now), 1600000000);
}

}  // namespace
