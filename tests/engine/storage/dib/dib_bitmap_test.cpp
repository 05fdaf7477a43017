// Pictures through device bitmaps: bitmap files written by another program (the
// fixtures were made by ImageMagick's convert from a 9 by 4 picture, with
// "-type Palette BMP3:" for 8 bits and "-type TrueColor BMP3:" for 24), loaded from
// disk and from a volume, drawn into device contexts and windows and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel_Dib.h"
#include "korvel_Engine.h"
#include "korvel_VolFile.h"
#include "korvel_Volume.h"
#include "test_support.h"

namespace {

testing_support::PrivateEnvironment g_env;

// A row of nine pixels takes 9 bytes at 8 bits and 27 at 24, so the files pad it to 12 and 28; a
// loader that ignored the padding would shear the picture.
constexpr int kW = 9, kH = 4;

// The fixtures' picture: pixel (x, y) as 0x00RRGGBB.
DWORD Expected(int x, int y) {
  // Red alone tells the column and green alone the row, so a shifted or flipped picture can't
  // match. Pixel (2, 1) is red 56, green 80, blue 64, that is 0x385040. Inside the picture blue
  // reaches at most 206, so the modulo does nothing there.
  return (DWORD(x * 28) << 16) | (DWORD(y * 80) << 8) | DWORD((x * 7 + y * 50) % 256);
}

std::string Fixture(const char* name) {
  return std::string(ZEMBRA_SOURCE_DIR) + "/tests/engine/storage/dib/fixtures/" + name;
}

// A memory context drawing into a bitmap of its own, cleared to `fill`.
struct Canvas {
  // Declared before dc, so dc is destroyed first, while the bitmap selected into it still exists.
  CBitmap bitmap;
  CDC dc;
  // The default fill has red 0x12, or 18, which is no multiple of 28, so no pixel of the picture
  // can be mistaken for untouched canvas.
  Canvas(int w, int h, DWORD fill = 0x123456) {
    bitmap.Attach(win::CreateBitmap(w, h));
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    int width = 0, height = 0;
    DWORD* p = dc.Pixels(&width, &height);
    for (int i = 0; i < width * height; ++i) p[i] = fill;
  }
};

// A failed ASSERT leaves only this helper; the calling test runs on.
void ExpectPicture(const CDC& dc, int x0, int y0, const char* what) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(dc.GetPixel(x0 + x, y0 + y), Expected(x, y)) << what << " at " << x << "," << y;
}

TEST(DibObject, BitmapsOfOtherProgramsLoadAndDrawBackTheirPixels) {
  for (const char* name : {"pattern8.bmp", "pattern24.bmp"}) {
    SCOPED_TRACE(name);
    qelCDib dib;
    ASSERT_EQ(dib.Load(Fixture(name).c_str()), 1);
    EXPECT_EQ(dib.GetSize().cx, kW);
    EXPECT_EQ(dib.GetSize().cy, kH);
    EXPECT_EQ(GetBitmapSize(&dib).cx, kW);
    Canvas canvas(12, 6);
    // With neither rectangle given, the whole picture lands at its own size at the origin. The
    // canvas is larger than the picture, so the column next to it can be checked too.
    ASSERT_EQ(dib.Draw(canvas.dc, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
    ExpectPicture(canvas.dc, 0, 0, name);
    EXPECT_EQ(canvas.dc.GetPixel(kW, 0), 0x123456u);  // nothing beyond the picture
    EXPECT_EQ(dib.GetRuntimeClass()->m_pBaseClass, &CObject::classCObject);
  }

  // The 8-bit file's colour table becomes the palette; the 24-bit one gets a halftone palette.
  qelCDib eight, full;
  ASSERT_EQ(eight.Load(Fixture("pattern8.bmp").c_str()), 1);
  ASSERT_EQ(full.Load(Fixture("pattern24.bmp").c_str()), 1);
  RGBQUAD table[256];
  const UINT n = eight.GetColorTable(table, 256);
  // All 36 pixels of the picture differ in colour, so a table that holds them exactly needs at
  // least 36 entries.
  ASSERT_GE(n, UINT(kW * kH));
  EXPECT_EQ(eight.GetPalette()->Size(), n);
  win::PALETTEENTRY entry{};
  // RGBQUAD stores blue first and PALETTEENTRY red first, so comparing both ends of one entry
  // would show a plain memory copy.
  eight.GetPalette()->GetEntries(5, 1, &entry);
  EXPECT_EQ(entry.peRed, table[5].rgbRed);
  EXPECT_EQ(entry.peBlue, table[5].rgbBlue);
  EXPECT_EQ(full.GetColorTable(table, 256), 0u);
  EXPECT_EQ(full.GetPalette()->Size(), 256u);
  plat::Palette filled;
  CreateSpectrumPalette(&filled);
  testing::internal::CaptureStderr();
  EXPECT_EQ(full.CreatePalette(filled), 0);  // only into an empty palette object
  testing::internal::GetCapturedStderr();

  EXPECT_EQ(eight.Load(Fixture("missing.bmp").c_str()), 0);
  EXPECT_EQ(eight.Load(nullptr, "no such picture"), 0);
  EXPECT_EQ(eight.Load(nullptr, 4242u), 0);
}

TEST(DibObject, LoadsFromAMountedVolume) {
  qelNoWindowInitEngine();
  testing_support::TempDir dir;
  const std::string vol = dir.File("pics.vol");
  const std::string bytes = testing_support::ReadFile(Fixture("pattern8.bmp"));
  {
    // The volume is written, closed and deleted before it is mounted; bytes lives outside this
    // block and so outlasts the medium made over it.
    qelCVolume* volume = qelNEW qelCVolume(nullptr, "pictures");
    volume->Open(vol.c_str(), qelVolModeWrite, qelVolPackDefault);
    qelCVolMemoryMedium source(bytes.data(), bytes.size());
    volume->FilePack("Pics\\Pattern.bmp", &source, nullptr, 0, nullptr, qelVolPackDefault);
    volume->Close();
    delete volume;
  }
  ASSERT_EQ(qelCVolFile::Mount(vol.c_str()), 1);
  qelCDib dib;
  // The name differs from the packed one in case only, so the lookup has to ignore case. The
  // result is kept and asserted after the dismount and the engine's end, so a failed load still
  // cleans up.
  const BOOL loaded = dib.Load("PICS\\PATTERN.BMP");
  qelCVolFile::Dismount(vol.c_str());
  qelNoWindowQuitEngine();
  ASSERT_EQ(loaded, 1);
  Canvas canvas(kW, kH);
  // The volume is dismounted and the engine ended by now, so the picture must come from pixels the
  // object holds itself.
  ASSERT_EQ(dib.Draw(canvas.dc, nullptr, nullptr, nullptr, 1, nullptr, 1), 1);
  ExpectPicture(canvas.dc, 0, 0, "from the volume");
}

TEST(DibObject, DrawsStretchedClippedAndWithItsPaletteOnlyMeanwhile) {
  qelCDib dib;
  Canvas canvas(20, 10);
  // No bitmap: nothing drawn and no palette selected.
  EXPECT_EQ(dib.Draw(canvas.dc, nullptr, nullptr, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(canvas.dc.GetCurrentPalette(), nullptr);
  ASSERT_EQ(dib.Load(Fixture("pattern24.bmp").c_str()), 1);

  for (BOOL drawDib : {0, 1}) {
    SCOPED_TRACE(drawDib);
    Canvas twice(20, 10);
    // Right and bottom are exclusive: 18 by 8 pixels starting at (1, 1), twice the picture each
    // way. Canvas pixel (6, 4) is x = 5, y = 3 in the loop and must show picture pixel (2, 1).
    const RECT dest{1, 1, 1 + 2 * kW, 1 + 2 * kH};
    ASSERT_EQ(dib.Draw(twice.dc, &dest, nullptr, nullptr, drawDib, nullptr, 0), 1);
    for (int y = 0; y < 2 * kH; ++y)
      for (int x = 0; x < 2 * kW; ++x) ASSERT_EQ(twice.dc.GetPixel(1 + x, 1 + y), Expected(x / 2, y / 2));
    EXPECT_EQ(twice.dc.GetCurrentPalette(), nullptr);  // the one before is back
    EXPECT_EQ(dib.DrawDibOpened(), drawDib == 1 || dib.DrawDibOpened());
  }
  // Drawing leaves it open; the DeleteObject below is what closes it.
  EXPECT_TRUE(dib.DrawDibOpened());

  // A source rectangle alone lands at its own place; the clip region keeps a triangle.
  Canvas part(kW, kH);
  // Covers columns 2 to 4 and rows 1 to 2, so (4, 2) is the last pixel drawn, while (1, 1) and (5,
  // 1) lie just outside on either side.
  const RECT source{2, 1, 5, 3};
  ASSERT_EQ(dib.Draw(part.dc, nullptr, &source, nullptr, 0, nullptr, 0), 1);
  EXPECT_EQ(part.dc.GetPixel(2, 1), Expected(2, 1));
  EXPECT_EQ(part.dc.GetPixel(4, 2), Expected(4, 2));
  EXPECT_EQ(part.dc.GetPixel(1, 1), 0x123456u);
  EXPECT_EQ(part.dc.GetPixel(5, 1), 0x123456u);

  Canvas clipped(kW, kH);
  CRgn triangle;
  const POINT corners[] = {{0, 0}, {kW, 0}, {0, kH}};
  ASSERT_EQ(triangle.CreatePolygonRgn(corners, 3, win::ALTERNATE), 1);
  plat::Palette own;
  CreateSpectrumPalette(&own);
  // The slanted edge runs from (9, 0) to (0, 4), which leaves the corner (8, 3) outside. The
  // caller's palette must be deselected again afterwards, since own is destroyed before the
  // canvas.
  ASSERT_EQ(dib.Draw(clipped.dc, nullptr, nullptr, &triangle, 0, &own, 1), 1);
  EXPECT_EQ(clipped.dc.GetPixel(0, 0), Expected(0, 0));
  EXPECT_EQ(clipped.dc.GetPixel(kW - 1, kH - 1), 0x123456u);
  EXPECT_EQ(clipped.dc.GetCurrentPalette(), nullptr);
  // The clip is gone after the drawing.
  ASSERT_EQ(dib.Draw(clipped.dc, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
  EXPECT_EQ(clipped.dc.GetPixel(kW - 1, kH - 1), Expected(kW - 1, kH - 1));

  dib.DeleteObject();
  EXPECT_EQ(dib.GetSafeHandle(), nullptr);
  EXPECT_EQ(dib.GetSize().cx, 0);
  EXPECT_FALSE(dib.GetPalette()->IsCreated());
  EXPECT_FALSE(dib.DrawDibOpened());
}

TEST(DibObject, DrawsIntoAWindowsControlAndAnswersPaletteMessages) {
  qelCDib dib;
  ASSERT_EQ(dib.Load(Fixture("pattern8.bmp").c_str()), 1);
  CWnd window(40, 30);
  // The offsets add up: the control at (2, 3) in a frame at (5, 5) starts at (7, 8) in the outer
  // window, where its pixels are read back.
  CWnd frame(&window, 100, RECT{5, 5, 35, 25});
  CWnd control(&frame, 7, RECT{2, 3, 2 + kW, 3 + kH});
  ASSERT_EQ(dib.Draw(&frame, 7, nullptr, nullptr, 0, nullptr, 0), 1);
  CDC screen;
  window.GetDC(&screen);
  ExpectPicture(screen, 7, 8, "in the control");
  // With id 0 the picture goes into the given window itself rather than into a control.
  ASSERT_EQ(dib.Draw(&window, 0, nullptr, nullptr, 1, nullptr, 0), 1);
  ExpectPicture(screen, 0, 0, "at the window's origin");

  // A change made by the window itself or its child is ignored, or each repaint could set off the
  // next. These calls come first because the accepted one below invalidates the frame.
  EXPECT_EQ(qelCDib::OnPaletteChanged(&frame, &control), 0);  // its own child changed it
  EXPECT_EQ(qelCDib::OnPaletteChanged(&frame, &frame), 0);
  EXPECT_FALSE(frame.IsInvalid());
  EXPECT_EQ(qelCDib::OnPaletteChanged(&frame, &window), 1);
  EXPECT_TRUE(frame.IsInvalid());
  EXPECT_TRUE(frame.EraseRequested());
  EXPECT_EQ(qelCDib::OnQueryNewPalette(&window), 1);
  EXPECT_TRUE(window.IsInvalid());
}

TEST(DibBitmaps, DibsAndDeviceBitmapsConvertBothWays) {
  LPBITMAPINFOHEADER eight = OpenDIB(Fixture("pattern8.bmp").c_str());
  ASSERT_NE(eight, nullptr);
  ASSERT_EQ(eight->biBitCount, 8);
  // Has to come before DIBSectionFromDIB, which frees the block that eight points to.
  HBITMAP device = BitmapFromDIB(eight, nullptr);
  ASSERT_NE(device, nullptr);
  HBITMAP section = DIBSectionFromDIB(eight);  // frees the DIB
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(win::GetBitmapBitCount(section), 8);

  // Back to DIBs: 8 bits with the section's own colours, 24 bits; both draw the picture.
  for (WORD bits : {WORD{8}, WORD{24}, WORD{0}}) {
    SCOPED_TRACE(bits);
    LPBITMAPINFOHEADER back = DIBFromBitmap(section, BI_RGB, bits, nullptr);
    ASSERT_NE(back, nullptr);
    // A requested count of 0 gives 32 bits, although the section itself has 8.
    EXPECT_EQ(back->biBitCount, bits ? bits : 32);
    qelCDib dib;
    ASSERT_EQ(dib.Attach(DIBSectionFromDIB(back)), 1);
    Canvas canvas(kW, kH);
    ASSERT_EQ(dib.Draw(canvas.dc, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
    ExpectPicture(canvas.dc, 0, 0, "converted back");
  }
  EXPECT_EQ(DIBFromBitmap(nullptr, BI_RGB, 24, nullptr), nullptr);

  // Copies and crops, drawn with the plain form.
  HBITMAP copy = CopyBitmap(device);
  // Four columns by two rows, so crop pixel (3, 1) is picture pixel (6, 2). Drawn over the copy,
  // the crop leaves (4, 1) as it was.
  const RECT inner{3, 1, 7, 3};
  HBITMAP crop = CropBitmap(device, &inner);
  BITMAP bm{};
  ASSERT_TRUE(win::GetObject(crop, &bm));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 2);
  Canvas canvas(kW, kH);
  ASSERT_EQ(DrawBitmap(&canvas.dc, 0, 0, copy, SRCCOPY), 1);
  ExpectPicture(canvas.dc, 0, 0, "the copy");
  ASSERT_EQ(DrawBitmap(&canvas.dc, 0, 0, crop, SRCCOPY), 1);
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), Expected(3, 1));
  EXPECT_EQ(canvas.dc.GetPixel(3, 1), Expected(6, 2));
  EXPECT_EQ(canvas.dc.GetPixel(4, 1), Expected(4, 1));
  const RECT outside{20, 20, 30, 30};
  EXPECT_EQ(CropBitmap(device, &outside), nullptr);
  for (HBITMAP b : {device, section, copy, crop}) EXPECT_TRUE(win::DeleteObject(b));
  // The loop above has already deleted it, and a dead handle is refused by the delete, the query
  // and Attach alike.
  EXPECT_FALSE(win::DeleteObject(device));
  EXPECT_FALSE(win::GetObject(device, &bm));
  qelCDib dib;
  EXPECT_EQ(dib.Attach(device), 0);  // no live bitmap
  EXPECT_EQ(GetBitmapSize(&dib).cx, 0);
}

TEST(DibBitmaps, TheTrueColourScreenHasNoPalette) {
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  EXPECT_EQ(PalEntriesOnDevice(&screen), 1 << 24);
  EXPECT_EQ(GetSystemPalette(), nullptr);
  EXPECT_EQ(ClearSystemPalette(), 0);
}

}  // namespace
