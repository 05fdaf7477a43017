// Device-independent bitmaps (packed DIBs) and palettes: reading and writing
// bitmap files, converting between colour depths, palettes of a DIB, and drawing
// a DIB onto a 32-bit surface.
//
// A packed DIB is one tracked block (korvel_Memory.h) holding a 40-byte
// BITMAPINFOHEADER, its colour table (and the three colour masks of
// BI_BITFIELDS) and the pixel rows, bottom-up, each padded to 4 bytes. Functions
// take and give it as a BITMAPINFOHEADER pointer; whoever gets one frees it with
// GlobalFreeDIB. Every function reports failure by a null or 0 result; readers
// also write the reason to the log.
#pragma once
#include "korvel_Base.h"
#include "platform/palette.h"
#include "platform/win_types.h"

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
