// Bitmaps: files written and read back, both header forms, lying and cut files,
// conversions, palettes, masks and drawing onto a surface.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "korvel_Dib.h"
#include "korvel_Memory.h"
#include "test_support.h"

namespace {

// A DIB that frees itself.
struct Dib {
  BITMAPINFOHEADER* p;
  // Takes ownership of the block. ChangeDIBFormat frees its source when it succeeds, so a test
  // that still needs a held DIB passes it a CopyDIB.
  explicit Dib(BITMAPINFOHEADER* dib) : p(dib) {}
  ~Dib() { GlobalFreeDIB(p); }
  // Two holders of one pointer would free the same block twice.
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
};

// Writes the low byte first whatever the host's byte order: 0x4D42 in two bytes becomes 42 4D, the
// letters BM that open a bitmap file.
void PutLE(std::vector<BYTE>& v, DWORD x, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}

// A 5 by 3 picture of 8 bits with `colours` entries, pixel (x, y) = (x + 3y) % colours.
std::vector<BYTE> EightBitFile(DWORD colours, bool fileHeader, bool core = false) {
  // The five pixels of a row are padded to 8 bytes, the next multiple of 4. The short core header
  // takes 12 bytes and three bytes per colour, against 40 and four in the full form.
  const DWORD headerSize = core ? 12 : 40, entry = core ? 3 : 4, rowBytes = 8, height = 3;
  std::vector<BYTE> v;
  // With 16 colours and both headers this is 14 + 40 + 64 = 118, and three rows of 8 bytes make a
  // file of 142 bytes.
  const DWORD offset = (fileHeader ? 14 : 0) + headerSize + colours * entry;
  if (fileHeader) {
    PutLE(v, 0x4D42, 2);
    PutLE(v, offset + rowBytes * height, 4);
    PutLE(v, 0, 4);
    PutLE(v, offset, 4);
  }
  PutLE(v, headerSize, 4);
  if (core) {
    // The core form has 16-bit width and height and ends after the bit count: 4 + 4 * 2 = 12
    // bytes.
    PutLE(v, 5, 2), PutLE(v, height, 2), PutLE(v, 1, 2), PutLE(v, 8, 2);
  } else {
    PutLE(v, 5, 4), PutLE(v, height, 4), PutLE(v, 1, 2), PutLE(v, 8, 2);
    PutLE(v, BI_RGB, 4), PutLE(v, 0, 4), PutLE(v, 2835, 4), PutLE(v, 2835, 4);
    // A full table is written as 0 colours, which for 8 bits means all 256. The image size above
    // is 0 too, which uncompressed pixels allow.
    PutLE(v, colours == 256 ? 0 : colours, 4), PutLE(v, 0, 4);
  }
  // Entries are stored blue, green, red. Entry 3 is 3, 252, 21; the red byte wraps from entry 37
  // on, where 259 becomes 3.
  for (DWORD i = 0; i < colours; ++i) {
    v.push_back(static_cast<BYTE>(i)), v.push_back(static_cast<BYTE>(255 - i)), v.push_back(static_cast<BYTE>(i * 7));
    if (!core) v.push_back(0);
  }
  // Rows of a bitmap with positive height are stored bottom up, so y = 0 is the lowest row of the
  // picture.
  for (DWORD y = 0; y < height; ++y)
    for (DWORD x = 0; x < rowBytes; ++x) v.push_back(x < 5 ? static_cast<BYTE>((x + 3 * y) % colours) : 0);
  return v;
}

std::vector<BYTE> BlockBytes(const BITMAPINFOHEADER* dib) {
  const BYTE* p = reinterpret_cast<const BYTE*>(dib);
  // Relies on header, colour table and pixels lying in one block, and on biSizeImage being filled
  // in; were it 0, the pixels would drop out of the comparison.
  const size_t size = dib->biSize + ColorTableSize(dib) + dib->biSizeImage;
  return std::vector<BYTE>(p, p + size);
}

// A picture of the given format with varied pixels, made from a 24-bit one.
BITMAPINFOHEADER* Picture(WORD bits, DWORD compression) {
  BITMAPINFOHEADER* dib = CreateRGBDIB(13, 7, 24, BI_RGB);
  BYTE* px = nullptr;
  GetDIBPointers(dib, nullptr, nullptr, &px);
  // Gives seven levels from 0 to 240 in steps of 40, starting 0, 80, 160, 240, 40. The loop runs
  // over the whole image size, so the padding byte of each 40-byte row is set as well.
  for (DWORD i = 0; i < dib->biSizeImage; ++i) px[i] = static_cast<BYTE>((i * 37) % 7 * 40);
  if (bits == 24 && compression == BI_RGB) return dib;
  BITMAPINFOHEADER* changed = ChangeDIBFormat(dib, bits, compression);
  // On success the source is already freed and must not be touched; on failure it is still ours,
  // so it is freed here and the caller gets null.
  if (!changed) GlobalFreeDIB(dib);
  return changed;
}

TEST(Dib, WrittenAndReadBackIsIdenticalInEveryFormat) {
  testing_support::TempDir dir;
  const struct {
    WORD bits;
    DWORD compression;
  } formats[] = {{1, BI_RGB}, {4, BI_RGB}, {4, BI_RLE4}, {8, BI_RGB}, {8, BI_RLE8}, {16, BI_RGB},
                 {16, BI_BITFIELDS}, {24, BI_RGB}, {32, BI_RGB}, {32, BI_BITFIELDS}};
  for (const auto& f : formats) {
    SCOPED_TRACE(std::to_string(f.bits) + " bits, compression " + std::to_string(f.compression));
    Dib dib(Picture(f.bits, f.compression));
    ASSERT_TRUE(dib.p);
    EXPECT_EQ(dib.p->biBitCount, f.bits);
    EXPECT_EQ(dib.p->biCompression, f.compression);
    // Every round writes to the same path, so each file replaces the one of the format before.
    const std::string path = dir.File("picture.bmp");
    ASSERT_EQ(WriteDIB(path.c_str(), dib.p), 1);
    Dib back(OpenDIB(path.c_str()));
    ASSERT_TRUE(back.p) << qelDIBLastError();
    // Compares header, colours and pixels with the padding. At 13 pixels a row every depth but 32
    // bits needs padding, for example 2 bytes filled up to 4 at 1 bit.
    EXPECT_EQ(BlockBytes(back.p), BlockBytes(dib.p));
  }
}

TEST(Dib, ConversionsKeepThePictureWhereTheTargetCanHoldIt) {
  // Both temporary vectors are gone after this statement, so the DIB has to be a block of its own
  // and not point into the file bytes.
  Dib eight(ReadDIBFromBytes(EightBitFile(16, true).data(), static_cast<DWORD>(EightBitFile(16, true).size())));
  ASSERT_TRUE(eight.p);
  std::vector<BYTE> original = BlockBytes(eight.p);
  // 8 bits to RLE8 and back, and through 24 bits: the same indices and colours.
  Dib rle(ChangeDIBFormat(CopyDIB(eight.p), 8, BI_RLE8));
  ASSERT_TRUE(rle.p);
  Dib plain(ChangeDIBFormat(CopyDIB(rle.p), 8, BI_RGB));
  ASSERT_TRUE(plain.p);
  // The comparison covers the header too, so the resolution is first set to the value EightBitFile
  // writes.
  plain.p->biXPelsPerMeter = plain.p->biYPelsPerMeter = 2835;
  EXPECT_EQ(BlockBytes(plain.p), original);
  Dib wide(ChangeDIBFormat(CopyDIB(eight.p), 24, BI_RGB));
  ASSERT_TRUE(wide.p);
  BYTE* px = nullptr;
  GetDIBPointers(wide.p, nullptr, nullptr, &px);
  // Bottom row, pixel 1: index 1 -> blue 1, green 254, red 7.
  EXPECT_EQ(px[3], 1);
  EXPECT_EQ(px[4], 254);
  EXPECT_EQ(px[5], 7);
  // A 4-bit target takes the 16-colour table of the source.
  Dib four(ChangeDIBFormat(CopyDIB(eight.p), 4, BI_RGB));
  ASSERT_TRUE(four.p);
  EXPECT_EQ(DIBNumColors(four.p), 16);
}

TEST(Dib, AnUnsupportedTargetGivesNoneAndLeavesTheSourceAlive) {
  Dib dib(Picture(24, BI_RGB));
  std::vector<BYTE> before = BlockBytes(dib.p);
  // RLE8 goes only with 8 bits and RLE4 only with 4, and 2 is no supported depth. The DIB is
  // passed without a copy because a refusal leaves it with its owner.
  for (auto [bits, compression] : {std::pair<WORD, DWORD>{24, BI_RLE8}, {16, BI_RLE4}, {2, BI_RGB}, {0, BI_RLE8}}) {
    EXPECT_EQ(ChangeDIBFormat(dib.p, bits, compression), nullptr);
  }
  EXPECT_EQ(BlockBytes(dib.p), before);
  EXPECT_EQ(ConvertRGBDIB(dib.p, BI_RGB, 8), nullptr);  // only between 16 bits or more
}

TEST(Dib, CoreHeaderAndMissingFileHeaderOpenAsTheFullForm) {
  std::vector<BYTE> full = EightBitFile(256, true), bare = EightBitFile(256, false),
                    core = EightBitFile(256, true, true);
  Dib a(ReadDIBFromBytes(full.data(), static_cast<DWORD>(full.size())));
  Dib b(ReadDIBFromBytes(bare.data(), static_cast<DWORD>(bare.size())));
  Dib c(ReadDIBFromBytes(core.data(), static_cast<DWORD>(core.size())));
  ASSERT_TRUE(a.p && b.p && c.p);
  // The file header leaves no trace in the block, so both forms must give the same bytes.
  EXPECT_EQ(BlockBytes(b.p), BlockBytes(a.p));
  EXPECT_EQ(c.p->biSize, 40u);
  EXPECT_EQ(DIBNumColors(c.p), 256);
  EXPECT_EQ(ColorTableSize(c.p), 1024u);
  RGBQUAD* colours = nullptr;
  GetDIBPointers(c.p, nullptr, &colours, nullptr);
  // Entry 200 is blue 200 and green 255 - 200 = 55. The core file stores three bytes per colour,
  // so the zero fourth byte is added on reading.
  EXPECT_EQ(colours[200].rgbBlue, 200);
  EXPECT_EQ(colours[200].rgbGreen, 55);
  EXPECT_EQ(colours[200].rgbReserved, 0);
  // Only the sizes are compared, since a core header carries no resolution to fill those fields
  // from.
  EXPECT_EQ(BlockBytes(c.p).size(), BlockBytes(a.p).size());
}

TEST(Dib, TopDownRowsAreReadAsTheSamePictureBottomUp) {
  const std::vector<BYTE> upright = EightBitFile(16, true);
  // The same picture with its rows stored from the top and a negative height.
  const size_t pixels = upright.size() - 3 * 8;
  std::vector<BYTE> topDown(upright.begin(), upright.begin() + static_cast<long>(pixels));
  // Starts with the row stored last, which is the picture's top one.
  for (int row = 2; row >= 0; --row)
    topDown.insert(topDown.end(), upright.begin() + static_cast<long>(pixels + row * 8),
                   upright.begin() + static_cast<long>(pixels + row * 8 + 8));
  const DWORD minusThree = 0xFFFFFFFD;
  // The height sits at byte 22, after 14 bytes of file header and 8 of the info header. 0xFFFFFFFD
  // read as a signed number is -3.
  for (int i = 0; i < 4; ++i) topDown[22 + i] = static_cast<BYTE>(minusThree >> (8 * i));
  Dib a(ReadDIBFromBytes(upright.data(), static_cast<DWORD>(upright.size())));
  Dib b(ReadDIBFromBytes(topDown.data(), static_cast<DWORD>(topDown.size())));
  ASSERT_TRUE(a.p && b.p) << qelDIBLastError();
  EXPECT_EQ(b.p->biHeight, 3);
  EXPECT_EQ(BlockBytes(b.p), BlockBytes(a.p));

  // Run-length pixels have no top-down form.
  topDown[30] = BI_RLE8;
  // States the 24 bytes of pixels that are there, so that the refusal comes from the direction of
  // the rows and not from a missing size. The message is checked for the same reason.
  topDown[34] = 24;
  EXPECT_EQ(ReadDIBFromBytes(topDown.data(), static_cast<DWORD>(topDown.size())), nullptr);
  EXPECT_NE(std::string(qelDIBLastError()).find("bottom-up only"), std::string::npos) << qelDIBLastError();
}

TEST(Dib, CutShortFilesAreRefused) {
  std::vector<BYTE> withSize = EightBitFile(16, true), withoutSize = withSize;
  withoutSize[2] = withoutSize[3] = withoutSize[4] = withoutSize[5] = 0;  // a file size of 0 says nothing
  // With the size field in place a cut file contradicts its own header; with 0 there, the reader
  // has to check every part against the bytes it was given.
  for (const std::vector<BYTE>* file : {&withSize, &withoutSize}) {
    for (size_t n = 0; n < file->size(); ++n) {
      // Through a copy of exactly n bytes, so reading past them is an error the sanitizer sees.
      std::vector<BYTE> cut(file->begin(), file->begin() + static_cast<long>(n));
      EXPECT_EQ(ReadDIBFromBytes(cut.data(), static_cast<DWORD>(n)), nullptr) << n << " bytes";
    }
    // The uncut file must load, which shows that the refusals above come from the cutting alone.
    Dib whole(ReadDIBFromBytes(file->data(), static_cast<DWORD>(file->size())));
    EXPECT_TRUE(whole.p);
  }
}

TEST(Dib, LyingHeadersAreRefusedWithAReason) {
  const std::vector<BYTE> good = EightBitFile(16, true);
  auto put = [](std::vector<BYTE>& v, size_t at, DWORD x, int n) {
    for (int i = 0; i < n; ++i) v[at + i] = static_cast<BYTE>(x >> (8 * i));
  };
  // Offsets count from the start of the 142-byte file: info header at 14, width 18, height 22,
  // compression 30, image size 34, colour count 46. An image size of 10 falls short of the 24
  // bytes of rows, and 200 colours need 800 bytes of table.
  const struct {
    const char* what;
    size_t at;
    DWORD value;
    int bytes;
  } lies[] = {
      {"file size beyond the file", 2, 5000, 4},
      {"pixel offset past the file", 10, 5000, 4},
      {"pixel offset inside the colour table", 10, 60, 4},
      {"header size 64", 14, 64, 4},
      {"zero width", 18, 0, 4},
      {"zero height", 22, 0, 4},
      {"the lowest height, which has no upright twin", 22, 0x80000000, 4},
      {"two planes", 26, 2, 2},
      {"bit count 7", 28, 7, 2},
      {"unknown compression", 30, 9, 4},
      {"RLE4 on 8 bits", 30, BI_RLE4, 4},
      {"image size below the rows", 34, 10, 4},
      {"300 colours", 46, 300, 4},
      {"colour table past the file", 46, 200, 4},
      {"huge width", 18, 0x7FFFFFFF, 4},
  };
  for (const auto& lie : lies) {
    // A fresh copy each time, so just one field is false per case.
    std::vector<BYTE> bad = good;
    put(bad, lie.at, lie.value, lie.bytes);
    EXPECT_EQ(ReadDIBFromBytes(bad.data(), static_cast<DWORD>(bad.size())), nullptr) << lie.what;
    EXPECT_STRNE(qelDIBLastError(), "") << lie.what;
  }
  // Run-length pixels whose stored size runs past the file.
  std::vector<BYTE> rle = good;
  put(rle, 30, BI_RLE8, 4);
  put(rle, 34, 1000, 4);
  EXPECT_EQ(ReadDIBFromBytes(rle.data(), static_cast<DWORD>(rle.size())), nullptr);
  EXPECT_NE(std::string(qelDIBLastError()).find("pixels need 1000 bytes"), std::string::npos)
      << qelDIBLastError();
}

TEST(Dib, OpenDibRefusesMissingFiles) {
  testing_support::TempDir dir;
  EXPECT_EQ(OpenDIB(dir.File("none.bmp").c_str()), nullptr);
  EXPECT_NE(std::string(qelDIBLastError()).find("none.bmp"), std::string::npos);
}

TEST(Dib, CreateRgbDibMakesTheHeaderAndMasks) {
  // A row of 100 pixels at 2 bytes is 200 bytes, already a multiple of 4, so ten rows make 2000.
  // The 52 bytes before them are the 40-byte header and three masks of 4 bytes each.
  Dib dib(CreateRGBDIB(100, 10, 16, BI_BITFIELDS));
  ASSERT_TRUE(dib.p);
  EXPECT_EQ(qelMemSize(dib.p), 52u + 2000u);
  EXPECT_EQ(dib.p->biSizeImage, 2000u);
  DWORD masks[3];
  std::memcpy(masks, reinterpret_cast<BYTE*>(dib.p) + 40, sizeof masks);
  EXPECT_EQ(masks[0], 0xF800u);
  EXPECT_EQ(masks[1], 0x07E0u);
  EXPECT_EQ(masks[2], 0x001Fu);
  Dib eight(CreateRGBDIB(3, 3, 8, BI_RGB));
  // Three pixels pad to 4 bytes, times three rows is 12; the table has room for all 256 colours.
  EXPECT_EQ(qelMemSize(eight.p), 40u + 1024u + 12u);
  EXPECT_EQ(CreateRGBDIB(3, 3, 8, BI_RLE8), nullptr);
  EXPECT_EQ(CreateRGBDIB(3, 3, 4, BI_RGB), nullptr);
}

TEST(Dib, Masks) {
  EXPECT_EQ(ValidMask(0x0F0), 1);
  // Bit 0 is cut off from bits 4 to 7, and a mask must be one unbroken run. An empty mask still
  // counts as valid.
  EXPECT_EQ(ValidMask(0x0F1), 0);
  EXPECT_EQ(ValidMask(0), 1);
  EXPECT_EQ(LeftmostBit(0x0F0), 7);
  EXPECT_EQ(RightmostBit(0x0F0), 4);
  // No bit is set, so there is no position to give; 255 lies outside the real range of 0 to 31.
  EXPECT_EQ(LeftmostBit(0), 255);
  EXPECT_EQ(RightmostBit(0), 255);
  EXPECT_EQ(CountBits(0xF800), 5);
  EXPECT_EQ(LeftmostBit(0x80000000u), 31);
}

TEST(Dib, Palettes) {
  plat::Palette spectrum;
  ASSERT_EQ(CreateSpectrumPalette(&spectrum), 1);
  win::PALETTEENTRY e{};
  // 73 is 1 + 8 + 64, one step in each colour: steps of 32 for red and green, of 64 for blue.
  spectrum.GetEntries(73, 1, &e);
  EXPECT_EQ(e.peRed, 32);
  EXPECT_EQ(e.peGreen, 32);
  EXPECT_EQ(e.peBlue, 64);

  // A DIB's palette is its colour table; a true-colour one gets the halftone palette.
  Dib eight(ReadDIBFromBytes(EightBitFile(16, true).data(), static_cast<DWORD>(EightBitFile(16, true).size())));
  plat::Palette own, flagged, halftone;
  ASSERT_EQ(CreateDIBPalette(eight.p, &own), 1);
  EXPECT_EQ(own.Size(), 16u);
  own.GetEntries(3, 1, &e);
  // Red of entry 3 is 3 * 7 = 21, which the checks below follow through the quads and the identity
  // palette.
  EXPECT_EQ(e.peRed, 21);
  ASSERT_EQ(CreateDIBPaletteEx(eight.p, PC_NOCOLLAPSE, &flagged), 1);
  flagged.GetEntries(3, 1, &e);
  EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);
  Dib wide(Picture(24, BI_RGB));
  ASSERT_EQ(CreateDIBPalette(wide.p, &halftone), 1);
  EXPECT_EQ(halftone.Size(), 256u);

  RGBQUAD quads[256];
  EXPECT_EQ(CreateRGBQUADFromPalette(quads, &own), 16u);
  EXPECT_EQ(quads[3].rgbRed, 21);
  plat::Palette identity;
  // Sixteen colours are filled up to 256 entries. Entry 3 keeps its colour and is flagged
  // PC_NOCOLLAPSE, while the last entry is white without a flag.
  ASSERT_EQ(CreateIdentityPalette(quads, 16, &identity), 1);
  EXPECT_EQ(identity.Size(), 256u);
  identity.GetEntries(3, 1, &e);
  EXPECT_EQ(e.peRed, 21);
  EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);
  identity.GetEntries(255, 1, &e);
  EXPECT_EQ(e.peRed + e.peGreen + e.peBlue, 3 * 255);
  EXPECT_EQ(e.peFlags, 0);

  // A new palette for the DIB: its pixels are chosen again from it.
  win::PALETTEENTRY grey[2] = {{0, 0, 0, 0}, {250, 250, 250, 0}};
  plat::Palette two;
  two.Create(grey, 2);
  ASSERT_EQ(ChangeDIBPalette(eight.p, &two), 1);
  RGBQUAD* colours = nullptr;
  // Fetched after the change, so the table read here is the one taken from the new palette.
  GetDIBPointers(eight.p, nullptr, &colours, nullptr);
  EXPECT_EQ(colours[1].rgbRed, 250);
}

TEST(Dib, BlitsDrawOntoTheSurfaceClipped) {
  std::vector<DWORD> pixels(6 * 4, 0x123456);
  // Five pixels wide but six apart from row to row, so column 5 is memory outside the surface that
  // must stay untouched.
  qelCDIBSurface surface{pixels.data(), 5, 4, 6};
  Dib dib(ReadDIBFromBytes(EightBitFile(16, true).data(), static_cast<DWORD>(EightBitFile(16, true).size())));
  // The picture's top row is its last stored one: indices (x + 6) % 16.
  ASSERT_EQ(DIBBlt(&surface, 3, -1, 5, 3, dib.p, 0, 0, SRCCOPY), 1);
  // Builds entry i of the file's table as 0x00RRGGBB; entry 3 is 0x15FC03.
  auto colour = [](DWORD i) { return DWORD((i * 7) & 255) << 16 | (255 - i) << 8 | i; };
  EXPECT_EQ(pixels[0 * 6 + 3], colour(0 + 3));  // picture row 1, column 0
  EXPECT_EQ(pixels[1 * 6 + 4], colour(1 + 0));  // picture row 2, column 1
  EXPECT_EQ(pixels[0 * 6 + 2], 0x123456u);
  EXPECT_EQ(pixels[0 * 6 + 5], 0x123456u);  // beyond the surface's width
  // Source row 0 is the top of the picture here, where the first index is 6; that one pixel fills
  // all four.
  ASSERT_EQ(StretchDIBBlt(&surface, 0, 0, 2, 2, dib.p, 0, 0, 1, 1, SRCCOPY), 1);
  EXPECT_EQ(pixels[1 * 6 + 1], colour(6));
  // WHITENESS needs no source, so the DIB may be null. Of the 9 by 9 area only row 3, columns 0 to
  // 4, lies on the surface.
  ASSERT_EQ(DIBBlt(&surface, 0, 3, 9, 9, nullptr, 0, 0, WHITENESS), 1);
  EXPECT_EQ(pixels[3 * 6 + 4], 0xFFFFFFu);
  EXPECT_EQ(pixels[3 * 6 + 5], 0x123456u);
}

}  // namespace
