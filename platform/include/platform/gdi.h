// Bitmaps, device contexts and windows of the class library, as far as pictures are
// drawn through them: every bitmap is a 32-bit surface (0x00RRGGBB pixels, rows from
// the top); a bitmap made from a DIB also keeps that DIB's bit count and colour table.
// The screen is a true-colour device without a palette. Nothing here reaches a
// display: a window's client area is a surface of its own, read back pixel by pixel.
#pragma once
#include "platform/api.h"
#include <vector>

#include "platform/class_library.h"
#include "platform/geometry.h"
#include "platform/palette.h"
#include "platform/region.h"
#include "platform/win_types.h"

struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

namespace win PLATFORM_API {
// Stretch modes, and the device facts GetDeviceCaps answers.
constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4;
constexpr int BITSPIXEL = 12, PLANES = 14, NUMCOLORS = 24, RASTERCAPS = 38, SIZEPALETTE = 104;
constexpr int RC_PALETTE = 0x0100;
constexpr DWORD CLR_INVALID = 0xFFFFFFFFu;
constexpr int kMaxBitmapSide = 16384;

// A zeroed bitmap; null for a side outside 1 to kMaxBitmapSide.
HBITMAP CreateBitmap(int width, int height);
// A DIB section: the pixels (width * height, rows from the top) with the DIB's bit
// count and colour table (0x00RRGGBB, at most 256) kept; null for a bad size.
HBITMAP CreateDIBSection(int width, int height, WORD bitCount, const DWORD* pixels, const DWORD* colours,
                         UINT colourCount);
// The bitmap's description (32 bits per pixel, one plane, bmBits its pixels); false
// for a handle that is no live bitmap.
bool GetObject(HBITMAP bitmap, BITMAP* description);
// The DIB section's bit count (32 for a plain bitmap), 0 for no live bitmap.
WORD GetBitmapBitCount(HBITMAP bitmap);
// Copies up to count entries of a DIB section's colour table from start; how many.
UINT GetDIBColorTable(HBITMAP bitmap, UINT start, UINT count, DWORD* colours);
bool DeleteObject(HBITMAP bitmap);
}  // namespace win

class PLATFORM_API CBitmap : public CObject {
 public:
  CBitmap() = default;
  ~CBitmap() override;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;
  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classCBitmap;

  // Takes the handle over; false when one is held already or the handle is null.
  BOOL Attach(HBITMAP bitmap);
  HBITMAP Detach();
  HBITMAP GetSafeHandle() const { return m_hObject; }
  // Deletes the bitmap held; false when there was none.
  BOOL DeleteObject();
  // The description; 0 without a live bitmap, else its size in bytes.
  int GetBitmap(BITMAP* description) const;

 protected:
  HBITMAP m_hObject = nullptr;
};

class CWnd;

// A device context: a memory one (CreateCompatibleDC) draws into the bitmap selected
// into it; a window's draws into its client area.
class PLATFORM_API CDC : public CObject {
 public:
  CDC() = default;
  ~CDC() override = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // A memory context of the screen's kind, with no bitmap selected.
  BOOL CreateCompatibleDC(const CDC* reference);
  // The bitmap to draw into; gives the one selected before (null first).
  HBITMAP SelectObject(HBITMAP bitmap);
  CBitmap* SelectObject(CBitmap* bitmap);
  // The palette used from now on, and the one before. Realising it maps no colour:
  // the screen has no palette; it gives the number of entries mapped (0).
  const plat::Palette* SelectPalette(const plat::Palette* palette, BOOL forceBackground);
  UINT RealizePalette();
  const plat::Palette* GetCurrentPalette() const { return m_palette; }
  bool PaletteIsBackground() const { return m_background; }
  // Limits drawing to the region; null removes the limit. The region must outlive
  // its selection.
  int SelectClipRgn(const CRgn* region);
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const { return m_stretchMode; }
  int GetDeviceCaps(int index) const;

  // Copies from the source context; SRCCOPY only. Clipped to both surfaces and to
  // the clip region. Stretching takes the nearest source pixel.
  BOOL BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource,
                  int sourceWidth, int sourceHeight, DWORD rop);
  // 0x00RRGGBB, or CLR_INVALID outside the surface.
  DWORD GetPixel(int x, int y) const;
  // The surface drawn on: null without one.
  DWORD* Pixels(int* width, int* height) const;

 private:
  friend class CWnd;
  struct Target;
  bool Resolve(Target& target) const;
  HBITMAP m_bitmap = nullptr;
  CBitmap* m_bitmapObject = nullptr;
  CWnd* m_window = nullptr;
  bool m_created = false;
  const plat::Palette* m_palette = nullptr;
  bool m_background = false;
  const CRgn* m_clip = nullptr;
  int m_stretchMode = win::BLACKONWHITE;
};

// A window as far as pictures are drawn on it: its client area (a surface of its
// own for a top-level window; a child's is its rectangle in its parent's), child
// controls by id, and whether it waits to be repainted.
class PLATFORM_API CWnd : public CObject {
 public:
  // A top-level window with a client area of that size.
  CWnd(int width, int height);
  // A child control at `rect` of the parent's client area.
  CWnd(CWnd* parent, int id, const RECT& rect);
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const { return m_parent; }
  // True when `window` is a child of this one, at any depth.
  BOOL IsChild(const CWnd* window) const;
  // The client rectangle in the top-level window's client coordinates.
  RECT ClientRectInTop() const;
  void GetClientRect(RECT* rect) const;
  // A context over the client area (drawing is clipped to it for a child).
  void GetDC(CDC* dc);
  void Invalidate(BOOL erase = 1);
  bool IsInvalid() const { return m_invalid; }
  bool EraseRequested() const { return m_erase; }
  void Validate() { m_invalid = m_erase = false; }

 private:
  friend class CDC;
  CWnd* Top();
  CWnd* m_parent = nullptr;
  int m_id = 0;
  RECT m_rect{};
  std::vector<DWORD> m_pixels;  // top-level windows only
  std::vector<CWnd*> m_children;
  bool m_invalid = false;
  bool m_erase = false;
};
