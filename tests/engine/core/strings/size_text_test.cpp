/*
 * Checks the text that qeliMTOA writes for byte counts on both sides of each change of places or
 * unit.
 */
#include <gtest/gtest.h>

#include "korvel_String.h"

namespace {

TEST(SizeText, UnitAndPlacesFollowTheMagnitude) {
  // KB gives way to MB at 1000 KB: 1024000 bytes are 1024000 / 1048576 = 0.977 MB.
  struct Case {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0.000 KB"},           {10239, "9.999 KB"},        {10240, "10.00 KB"},
      {102399, "100.00 KB"},     {102400, "100.0 KB"},       {1023999, "1000.0 KB"},
      {1024000, "0.977 MB"},     {1048576, "1.000 MB"},      {10485760, "10.00 MB"},
      {104857600, "100.0 MB"},   {1048576000, "0.977 GB"},   {4294967295u, "4.000 GB"},
      {8ull << 30, "8.000 GB"},
  };
  for (const Case& c : cases) {
    char text[32];
    EXPECT_STREQ(qeliMTOA(text, c.bytes), c.text) << c.bytes;
  }
}

}  // namespace
