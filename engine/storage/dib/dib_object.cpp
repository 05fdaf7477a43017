// qelCDib: a bitmap with its palette that loads from bitmap files and draws itself
// into device contexts and windows.
#include <cstdint>
#include <string>

#include "dib_internal.h"
#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "platform/process.h"

// Holds a bitmap together with a cached description and a matching palette, and draws it into
// contexts or windows. Loading turns a file into a DIB, the DIB into a section, and hands the
// section to Attach, which fills the description and builds the palette. Both ways of drawing use
// that state, the window form working out a destination before calling the context form.
// DeleteObject clears all of it, and the palette handlers simply ask a window to repaint.
const CRuntimeClass qelCDib::classqelCDib = {"qelCDib", sizeof(qelCDib), &CObject::classCObject};
const CRuntimeClass* qelCDib::GetRuntimeClass() const { return &classqelCDib; }

qelCDib::qelCDib() : m_bm{}, m_hdd(0) {}

qelCDib::~qelCDib() { DeleteObject(); }

// The cached size, palette and drawing flag are reset with the bitmap, so later calls can't see
// values of a bitmap that is gone.
BOOL qelCDib::DeleteObject() {
  m_pal.Delete();
  m_hdd = 0;
  m_bm = BITMAP{};
  return CBitmap::DeleteObject();
}

BOOL qelCDib::Load(LPCSTR lpszFileName) {
  if (!plat::IsReadableString(lpszFileName)) return 0;
  LPBITMAPINFOHEADER lpDIB = OpenDIB(lpszFileName);
  if (!lpDIB) return 0;
  // DIBSectionFromDIB frees lpDIB whether or not it succeeds, so there is no free on the failure
  // path.
  HBITMAP hSection = DIBSectionFromDIB(lpDIB);
  if (!hSection) return 0;
  if (Attach(hSection)) return 1;
  win::DeleteObject(hSection);
  return 0;
}

BOOL qelCDib::Load(HINSTANCE, LPCSTR lpszResourceName) {
  // A resource given by number rides in the name's pointer.
  const auto value = reinterpret_cast<std::uintptr_t>(lpszResourceName);
  // Values below 0x10000 are resource numbers, not addresses, so this test has to come before the
  // name is read as a string. The number 12 leads to "12.bmp" in the program's folder.
  if (value != 0 && value < 0x10000) return Load(nullptr, static_cast<UINT>(value));
  if (!plat::IsReadableString(lpszResourceName) || !*lpszResourceName) return 0;
  return Load((plat::ProgramFolder() + lpszResourceName + ".bmp").c_str());
}

BOOL qelCDib::Load(HINSTANCE, UINT nResourceId) {
  return Load((plat::ProgramFolder() + std::to_string(nResourceId) + ".bmp").c_str());
}

BOOL qelCDib::Attach(HBITMAP hBitmap) {
  BITMAP bm{};
  // Queried before anything is released, so an invalid handle leaves the present bitmap in place.
  if (!win::GetObject(hBitmap, &bm)) return 0;
  // Attaching the handle already held keeps it and only refreshes the description and palette;
  // deleting it first would destroy the bitmap being attached.
  if (GetSafeHandle() != hBitmap) DeleteObject();
  if (!GetSafeHandle() && !CBitmap::Attach(hBitmap)) return 0;
  m_bm = bm;
  // CreatePalette refuses a palette that already exists, so the old one goes first.
  m_pal.Delete();
  return CreatePalette(m_pal);
}

BOOL qelCDib::CreatePalette(plat::Palette& palette) {
  qelCHECK(!palette.IsCreated(), "the palette object is empty");
  if (palette.IsCreated() || !GetSafeHandle()) return 0;
  RGBQUAD colours[256];
  const UINT n = GetColorTable(colours, 256);
  // True-colour bitmaps have no colour table: the halftone palette stands in.
  return n ? CreatePaletteFromRGBQUAD(colours, n, &palette) : qelCreateUniversalPalette(&palette);
}

// Returns how many entries were written, at most 256 and at most nColors; 0 also stands for a
// bitmap without a table, on which CreatePalette relies.
UINT qelCDib::GetColorTable(RGBQUAD* lpColors, UINT nColors) {
  if (!lpColors || !GetSafeHandle()) return 0;
  DWORD table[256];
  const UINT n = win::GetDIBColorTable(GetSafeHandle(), 0, nColors < 256 ? nColors : 256, table);
  for (UINT i = 0; i < n; ++i)
    lpColors[i] = RGBQUAD{static_cast<BYTE>(table[i]), static_cast<BYTE>(table[i] >> 8),
                          static_cast<BYTE>(table[i] >> 16), 0};
  return n;
}

BOOL qelCDib::Draw(CDC& dc, const RECT* lpDest, const RECT* lpSource, CRgn* pClip, BOOL bUseDrawDib,
                   const plat::Palette* pPalette, BOOL bForeground) {
  if (!GetSafeHandle()) return 0;
  // The palette goes in before any pixel is drawn; the caller's may replace the bitmap's own. The
  // flag asks for background use unless bForeground is set.
  const plat::Palette* pBefore = dc.SelectPalette(pPalette ? pPalette : &m_pal, !bForeground);
  dc.RealizePalette();
  if (pClip) dc.SelectClipRgn(pClip);
  BOOL bResult;
  if (bUseDrawDib) {
    // The DrawDib context draws the section's pixels stretched; opened once.
    m_hdd = 1;
    const RECT source = lpSource ? *lpSource : RECT{0, 0, m_bm.bmWidth, m_bm.bmHeight};
    const RECT dest = lpDest ? *lpDest : source;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    memory.SelectObject(GetSafeHandle());
    bResult = dc.StretchBlt(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, &memory,
                            source.left, source.top, source.right - source.left, source.bottom - source.top,
                            SRCCOPY);
  } else {
    // DrawBitmap copies without scaling when the sizes match and sets its own stretch mode; the
    // other branch stretches with whatever mode the context has.
    bResult = DrawBitmap(&dc, this, lpDest, lpSource);
  }
  if (pClip) dc.SelectClipRgn(nullptr);
  // The earlier palette goes back before returning, because m_pal may be deleted while the context
  // lives on.
  dc.SelectPalette(pBefore, 1);
  return bResult;
}

BOOL qelCDib::Draw(CWnd* pWnd, int nControlId, const RECT* lpSource, CRgn* pClip, BOOL bUseDrawDib,
                   const plat::Palette* pPalette, BOOL bForeground) {
  qelCHECK(pWnd, "a window to draw on");
  if (!pWnd) return 0;
  // Without a control the target is the bitmap's full size at the window's origin, so a smaller
  // lpSource is enlarged to fill it.
  RECT dest{0, 0, m_bm.bmWidth, m_bm.bmHeight};
  if (nControlId) {
    CWnd* pControl = pWnd->GetDlgItem(nControlId);
    qelCHECK(pControl, "the window has the control");
    if (!pControl) return 0;
    const RECT window = pWnd->ClientRectInTop();
    dest = pControl->ClientRectInTop();
    // Both rectangles share one origin, so subtracting the window's corner gives its client
    // coordinates: a control from (130, 120) to (230, 170) in a window at (100, 80) becomes (30,
    // 40) to (130, 90).
    dest.left -= window.left, dest.right -= window.left;
    dest.top -= window.top, dest.bottom -= window.top;
  }
  CDC dc;
  pWnd->GetDC(&dc);
  return Draw(dc, &dest, lpSource, pClip, bUseDrawDib, pPalette, bForeground);
}

LRESULT qelCDib::OnQueryNewPalette(CWnd* pWnd) {
  if (pWnd) pWnd->Invalidate(1);
  return 1;
}

LRESULT qelCDib::OnPaletteChanged(CWnd* pWnd, CWnd* pChangedBy) {
  // Changes made by the window itself or its children are ignored; otherwise a repaint that
  // realizes the palette could bring on the next notice and repeat without end.
  if (!pWnd || pChangedBy == pWnd || pWnd->IsChild(pChangedBy)) return 0;
  return OnQueryNewPalette(pWnd);
}
