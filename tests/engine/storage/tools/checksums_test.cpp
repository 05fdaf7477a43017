/*
 * Checks three checksum helpers against fixed expected values, in one run and in pieces, and fixes
 * what they return for empty and null data.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "korvel_Tools.h"

namespace {

const char kDigits[] = "123456789";

TEST(Checksums, KnownValues) {
  struct Case {
    const char* data;
    WORD sum16, crc16;
    DWORD crc32;
  } cases[] = {
      {kDigits, 0x3822, 0x6E90, 0xCBF43926u},
      {"abc", 0x63D9, 0x259E, 0x352441C2u},
      {"", 0x00FF, 0x0000, 0x00000000u},
  };
  for (const Case& c : cases) {
    DWORD n = static_cast<DWORD>(std::strlen(c.data));
    EXPECT_EQ(qelCtrlSum16(c.data, n), c.sum16) << c.data;
    EXPECT_EQ(qelCRC16(c.data, n), c.crc16) << c.data;
    EXPECT_EQ(qelCRC32(0, c.data, n), c.crc32) << c.data;
  }
}

TEST(Checksums, Crc32InPiecesEqualsOnePiece) {
  // Splits 0 and 9 make one piece empty, which must leave the running value as it was.
  for (DWORD split = 0; split <= 9; ++split) {
    DWORD first = qelCRC32(0, kDigits, split);
    EXPECT_EQ(qelCRC32(first, kDigits + split, 9 - split), 0xCBF43926u) << split;
  }
}

TEST(Checksums, NullDataCountsAsNothing) {
  // Null data drops the running CRC to 0, while the 16-bit sum still shows the length 5 in its
  // high byte.
  EXPECT_EQ(qelCRC32(0x12345678u, nullptr, 5), 0u);
  EXPECT_EQ(qelCRC16(nullptr, 5), 0);
  EXPECT_EQ(qelCtrlSum16(nullptr, 5), 0x05FF);
}

}  // namespace
