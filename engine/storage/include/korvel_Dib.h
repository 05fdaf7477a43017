// Device-independent bitmaps (packed DIBs) and palettes: reading and writing
// bitmap files, converting between colour depths, palettes of a DIB, drawing a
// DIB onto a 32-bit surface, device bitmaps made from DIBs and back, and the
// picture object qelCDib that draws itself into a device context.
//
// A packed DIB is one tracked block (korvel_Memory.h) holding a 40-byte
// BITMAPINFOHEADER, its colour table (and the three colour masks of
// BI_BITFIELDS) and the pixel rows, bottom-up, each padded to 4 bytes. Functions
// take and give it as a BITMAPINFOHEADER pointer; whoever gets one frees it with
// GlobalFreeDIB. Every function reports failure by a null or 0 result; readers
// also write the reason to the log.
#pragma once
#include "korvel_Base.h"
#include "platform/gdi.h"
#include "platform/palette.h"
#include "platform/win_types.h"
#include "platform/window.h"

class CFile;

// The bitmap file header as it stands in a file: 14 bytes, little-endian.
struct BITMAPFILEHEADER {
  WORD bfType;  // "BM", 0x4D42
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;  // where the pixels begin, from the file's start
};
constexpr WORD qelDIB_FILE_TYPE = 0x4D42;
constexpr DWORD qelDIB_FILE_HEADER_SIZE = 14;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The 12-byte header of the older (OS/2) form, read and turned into the above.
struct BITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

enum : DWORD { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// Raster operations of the blits: the copy, and the two fills.
enum : DWORD { SRCCOPY = 0x00CC0020, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062 };

// Palette entry flag: the entry stays its own colour.
constexpr BYTE PC_NOCOLLAPSE = 0x04;

using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

// A bitmap file in memory, read from the start: ReadDIBBitmapInfo and
// ReadPackedFileHeader advance dwPos.
struct qelCDIBMemFile {
  const BYTE* lpData;
  DWORD dwSize;
  DWORD dwPos;
};

// What the blits draw on: 0x00RRGGBB pixels, rows from the top, nPitch pixels apart.
struct qelCDIBSurface {
  DWORD* lpPixels;
  int nWidth;
  int nHeight;
  int nPitch;
};

// Reading and writing. OpenDIB reads through the mounted volumes first (while the
// engine runs), then the disk. A file with or without the 14-byte file header,
// with a 40-byte or a 12-byte header; one whose sizes, offsets or colour counts do
// not fit the file is refused (null, the reason in the log), never read beyond.
// Rows stored top-down (a negative height in the 40-byte header, uncompressed) are
// turned over, so the DIB read is bottom-up like every other.
QEL_API LPBITMAPINFOHEADER OpenDIB(LPCSTR lpszFileName);
QEL_API LPBITMAPINFOHEADER ReadDIBFromBytes(const void* lpData, DWORD dwSize);
// The header and colour table in a new block, the file positioned at the pixels; a
// top-down file keeps its negative height here, as its rows are still stored so.
QEL_API LPBITMAPINFOHEADER ReadDIBBitmapInfo(qelCDIBMemFile* lpFile);
// Why the last read or conversion on this thread was refused ("" before any).
QEL_API LPCSTR qelDIBLastError();
QEL_API BOOL ReadPackedFileHeader(qelCDIBMemFile* lpFile, BITMAPFILEHEADER* lpHeader, DWORD* lpdwStart);
QEL_API BOOL WritePackedFileHeader(CFile* lpFile, const BITMAPFILEHEADER* lpHeader);
QEL_API BOOL WriteDIB(LPCSTR lpszFileName, const BITMAPINFOHEADER* lpDIB);
// Writes the DIB converted to the bit count and compression (as it is when it has
// them already, or when both are 0).
QEL_API BOOL WriteDIBEx(LPCSTR lpszFileName, const BITMAPINFOHEADER* lpDIB, WORD wBitCount,
                        DWORD dwCompression);

// Facts of a DIB.
QEL_API void DIBInfo(const BITMAPINFOHEADER* lpDIB, BITMAPINFOHEADER* lpInfo);
QEL_API WORD DIBNumColors(const void* lpDIB);
QEL_API DWORD ColorTableSize(const void* lpDIB);
// The clipboard's picture as a new 32-bit DIB; null when the clipboard holds none or
// cannot be opened (always without a display). The window is not needed here.
QEL_API LPBITMAPINFOHEADER GetDIBFromClipboard(HWND hWnd);
QEL_API BOOL GetDIBResolution(const BITMAPINFOHEADER* lpDIB, LONG* lpWidth, LONG* lpHeight);
QEL_API DWORD GetDIBColorUsed(const BITMAPINFOHEADER* lpDIB);
QEL_API DWORD GetDIBCompression(const BITMAPINFOHEADER* lpDIB);
QEL_API WORD GetDIBBitCount(const BITMAPINFOHEADER* lpDIB);
QEL_API BOOL GetDIBPointers(BITMAPINFOHEADER* lpDIB, BITMAPINFOHEADER** lplpHeader,
                            RGBQUAD** lplpColors, BYTE** lplpBits);

// Making, copying and freeing.
// A zeroed DIB of 8, 16, 24 or 32 bits, BI_RGB or BI_BITFIELDS (with the 5-6-5 or
// 8-8-8 masks); 8 bits get a 256-entry colour table.
QEL_API LPBITMAPINFOHEADER CreateRGBDIB(LONG nWidth, LONG nHeight, WORD wBitCount, DWORD dwCompression);
QEL_API LPBITMAPINFOHEADER CopyDIB(const BITMAPINFOHEADER* lpDIB);
// Copies as many bytes as the target's block holds (at most the source's).
QEL_API BOOL CopyDIBData(BITMAPINFOHEADER* lpTarget, const BITMAPINFOHEADER* lpSource);
QEL_API void GlobalFreeDIB(BITMAPINFOHEADER* lpDIB);

// Conversion. ConvertRGBDIB: both 16 bits or more. ChangeDIBFormat: bit count 0
// keeps the source's (BI_RGB, or RLE8 for 8 bits, RLE4 for 4 bits); 1 bit BI_RGB;
// 4 bits BI_RGB or BI_RLE4; 8 bits BI_RGB or BI_RLE8; 16 and 32 bits BI_RGB or
// BI_BITFIELDS; 24 bits BI_RGB. It frees the source on success only.
// Fewer colours are chosen nearest from the source's colour table when it fits,
// else from a fixed palette of the target's size.
QEL_API LPBITMAPINFOHEADER ConvertRGBDIB(const BITMAPINFOHEADER* lpDIB, DWORD dwCompression, WORD wBitCount);
QEL_API LPBITMAPINFOHEADER ChangeDIBFormat(BITMAPINFOHEADER* lpDIB, WORD wBitCount, DWORD dwCompression);
// A DIB of 8 bits or fewer takes the palette as its colour table, its pixels
// re-chosen nearest; in place.
QEL_API BOOL ChangeDIBPalette(BITMAPINFOHEADER* lpDIB, const plat::Palette* lpPalette);

// Palettes.
QEL_API BOOL CreateBIPalette(BITMAPINFOHEADER* lpInfo, plat::Palette* lpPalette);
QEL_API BOOL CreateDIBPalette(BITMAPINFOHEADER* lpDIB, plat::Palette* lpPalette);
QEL_API BOOL CreateDIBPaletteEx(BITMAPINFOHEADER* lpDIB, BYTE bFlags, plat::Palette* lpPalette);
QEL_API BOOL CreatePaletteFromRGBQUAD(const RGBQUAD* lpColors, UINT nCount, plat::Palette* lpPalette);
QEL_API UINT CreateRGBQUADFromPalette(RGBQUAD* lpColors, const plat::Palette* lpPalette);
QEL_API BOOL CreateSpectrumPalette(plat::Palette* lpPalette);
QEL_API BOOL CopyPalette(const plat::Palette* lpSource, plat::Palette* lpPalette);
QEL_API BOOL CopyPaletteEx(const plat::Palette* lpSource, BYTE bFlags, plat::Palette* lpPalette);
// 256 entries: the given colours (at most 256) with no-collapse, black after
// them, entry 0 black and entry 255 white.
QEL_API BOOL CreateIdentityPalette(const RGBQUAD* lpColors, UINT nCount, plat::Palette* lpPalette);

// Colour masks: set bits; lowest and highest set bit (255 for 0); one unbroken run.
QEL_API int CountBits(DWORD dwMask);
QEL_API int RightmostBit(DWORD dwMask);
QEL_API int LeftmostBit(DWORD dwMask);
QEL_API BOOL ValidMask(DWORD dwMask);

// Drawing onto a surface, clipped to it and to the picture. Source positions count
// from the picture's top left, as it stands upright. dwRop is SRCCOPY, or with no
// DIB BLACKNESS or WHITENESS to fill the rectangle.
QEL_API BOOL DIBBlt(qelCDIBSurface* lpSurface, int x, int y, int nWidth, int nHeight,
                    const BITMAPINFOHEADER* lpDIB, int xSrc, int ySrc, DWORD dwRop);
QEL_API BOOL StretchDIBBlt(qelCDIBSurface* lpSurface, int x, int y, int nWidth, int nHeight,
                           const BITMAPINFOHEADER* lpDIB, int xSrc, int ySrc, int nSrcWidth,
                           int nSrcHeight, DWORD dwRop);

// ---- Device bitmaps ----
// Over the platform's bitmaps and device contexts (platform/gdi.h): a true-colour
// screen without a palette. Bitmaps given out are deleted with win::DeleteObject.

// The bitmap's width and height; 0 by 0 when they cannot be read.
QEL_API SIZE GetBitmapSize(const CBitmap* pBitmap);
// Draws the bitmap's source rectangle (the whole bitmap when null) into the
// destination rectangle (the source's size and place when null): a plain copy for
// the same size, else stretched in colour-on-colour mode.
QEL_API BOOL DrawBitmap(CDC* pDC, CBitmap* pBitmap, const RECT* lpDest, const RECT* lpSource);
// Copies the whole bitmap to (x, y) with the raster operation (SRCCOPY).
QEL_API BOOL DrawBitmap(CDC* pDC, int x, int y, HBITMAP hBitmap, DWORD dwRop);
// The bitmap as a new DIB of the format (bit count 0: the bitmap's own; colours of 8
// bits or fewer chosen from the palette, else the bitmap's colour table, else a fixed
// one); null on failure.
QEL_API LPBITMAPINFOHEADER DIBFromBitmap(HBITMAP hBitmap, DWORD dwCompression, WORD wBitCount,
                                         const plat::Palette* lpPalette);
// A device bitmap of the DIB's picture (the screen has no palette to realise).
QEL_API HBITMAP BitmapFromDIB(const BITMAPINFOHEADER* lpDIB, const plat::Palette* lpPalette);
// A DIB section of the DIB, keeping its bit count and colour table; the DIB is freed,
// also on failure.
QEL_API HBITMAP DIBSectionFromDIB(BITMAPINFOHEADER* lpDIB);
// A new bitmap of the whole bitmap, or of the rectangle (clipped to the bitmap).
QEL_API HBITMAP CopyBitmap(HBITMAP hBitmap);
QEL_API HBITMAP CropBitmap(HBITMAP hBitmap, const RECT* lpRect);
// The device's palette size, else its number of colours (16777216 for true colour).
QEL_API int PalEntriesOnDevice(const CDC* pDC);
// The system palette: there is none on a true-colour screen, so null (and the
// library's copy stays empty); ClearSystemPalette gives 0 for the same reason.
QEL_API const plat::Palette* GetSystemPalette();
QEL_API BOOL ClearSystemPalette();

// A bitmap that draws itself with its palette, clipped and stretched. Bitmap
// resources of a module are the files "NAME.bmp" (or "ID.bmp") in the program's
// folder.
class QEL_API qelCDib : public CBitmap {
 public:
  qelCDib();
  ~qelCDib() override;
  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classqelCDib;

  // Palette, DrawDib context, description and bitmap: all gone.
  BOOL DeleteObject();
  // From a bitmap file, the mounted volumes first (OpenDIB), as a DIB section.
  BOOL Load(LPCSTR lpszFileName);
  BOOL Load(HINSTANCE hInstance, LPCSTR lpszResourceName);
  BOOL Load(HINSTANCE hInstance, UINT nResourceId);
  // Takes the bitmap over (whatever was held is deleted first) and makes its palette.
  BOOL Attach(HBITMAP hBitmap);
  // The colour table's colours (at most 256), or a halftone palette without one; the
  // palette object must be empty.
  BOOL CreatePalette(plat::Palette& palette);
  UINT GetColorTable(RGBQUAD* lpColors, UINT nColors);
  SIZE GetSize() const { return SIZE{m_bm.bmWidth, m_bm.bmHeight}; }
  plat::Palette* GetPalette() { return &m_pal; }
  const BITMAP& Description() const { return m_bm; }
  bool DrawDibOpened() const { return m_hdd != 0; }

  // Into the destination rectangle (null: the source's size at the origin for
  // DrawBitmap, the source rectangle for DrawDib) from the source rectangle (null:
  // the whole picture), inside the clip region when given, with the palette (null:
  // the bitmap's) as background palette unless foreground. 0 without a bitmap.
  BOOL Draw(CDC& dc, const RECT* lpDest, const RECT* lpSource, CRgn* pClip, BOOL bUseDrawDib,
            const plat::Palette* pPalette, BOOL bForeground);
  // On the window: into the control's rectangle with a control id, else the whole
  // picture at the origin.
  BOOL Draw(CWnd* pWnd, int nControlId, const RECT* lpSource, CRgn* pClip, BOOL bUseDrawDib,
            const plat::Palette* pPalette, BOOL bForeground);

  // Handlers of the palette messages of a window that shows a picture.
  static LRESULT OnQueryNewPalette(CWnd* pWnd);
  static LRESULT OnPaletteChanged(CWnd* pWnd, CWnd* pChangedBy);

 protected:
  BITMAP m_bm;
  plat::Palette m_pal;
  int m_hdd;  // the DrawDib context: opened at the first DrawDib drawing
};
