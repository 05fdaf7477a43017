/*
 * Saves a 3 by 2 image with opaque, half and fully transparent pixels, expects the same values
 * back, and checks that unusable files and sizes are refused.
 */
#include <gtest/gtest.h>

#include "platform/png.h"
#include "test_support.h"

TEST(Png, RoundTripKeepsEveryPixelAndRefusesBadFiles) {
  testing_support::TempDir dir;
  const std::uint32_t pixels[6] = {0xFF102030, 0x00000000, 0x80FFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  ASSERT_TRUE(plat::SavePng(dir.File("a.png"), pixels, 3, 2));
  std::vector<std::uint32_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::LoadPng(dir.File("a.png"), back, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, std::vector<std::uint32_t>(pixels, pixels + 6));

  // The signature is right but no valid chunk follows, so checking the signature alone is not
  // enough.
  testing_support::WriteFile(dir.File("bad.png"), "\x89PNG\r\n\x1a\nnot really");
  EXPECT_FALSE(plat::LoadPng(dir.File("bad.png"), back, w, h));
  EXPECT_FALSE(plat::LoadPng(dir.File("missing.png"), back, w, h));
  EXPECT_FALSE(plat::SavePng(dir.File("x.png"), pixels, 0, 2));
}
