/*
 * Draws in memory in the manner of the Windows GDI, with one DWORD for each pixel. Bitmaps are
 * reached through handles kept in a locked set, while child windows share the pixel buffer of
 * their top window. A CDC is tied to a window by GetDC or to a bitmap by SelectObject, and Resolve
 * turns either into one Target that the drawing and reading methods use. CBitmap owns the handle
 * attached to it.
 */
#include "platform/gdi.h"

#include <algorithm>
#include <mutex>
#include <set>

// pixels holds width times height entries, row after row, whatever bitCount says. bitCount and
// colours are only remembered for callers that ask.
struct HBITMAP__ {
  int width = 0, height = 0;
  WORD bitCount = 32;
  std::vector<DWORD> pixels;
  std::vector<DWORD> colours;
};

namespace {

constexpr DWORD kSrcCopy = 0x00CC0020;

// Live bitmaps: a handle is used only while it is one of them.
std::mutex g_mutex;
std::set<HBITMAP> g_bitmaps;

// The lock covers the lookup only, so callers must not delete a bitmap on one thread while another
// is using it.
HBITMAP Live(HBITMAP bitmap) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_bitmaps.count(bitmap) ? bitmap : nullptr;
}

HBITMAP Make(int width, int height) {
  if (width < 1 || height < 1 || width > win::kMaxBitmapSide || height > win::kMaxBitmapSide) return nullptr;
  auto* bitmap = new HBITMAP__;
  bitmap->width = width, bitmap->height = height;
  // Widened before multiplying, so the product is not computed in int. New bitmaps start with all
  // pixels zero.
  bitmap->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_bitmaps.insert(bitmap);
  return bitmap;
}

}  // namespace

namespace win {

HBITMAP CreateBitmap(int width, int height) { return Make(width, height); }

// When given, pixels must hold at least width times height entries; null leaves the bitmap zeroed.
// Both arrays are copied, so the caller keeps its own.
HBITMAP CreateDIBSection(int width, int height, WORD bitCount, const DWORD* pixels, const DWORD* colours,
                         UINT colourCount) {
  if (colourCount > 256 || (colourCount && !colours)) return nullptr;
  HBITMAP bitmap = Make(width, height);
  if (!bitmap) return nullptr;
  bitmap->bitCount = bitCount;
  if (pixels) std::copy(pixels, pixels + bitmap->pixels.size(), bitmap->pixels.begin());
  bitmap->colours.assign(colours, colours + colourCount);
  return bitmap;
}

// The description points into the bitmap's own pixels, so it is valid only until the bitmap is
// deleted. A row takes four bytes a pixel: 40 bytes for a width of 10.
bool GetObject(HBITMAP bitmap, BITMAP* description) {
  if (!Live(bitmap) || !description) return false;
  *description = BITMAP{0, bitmap->width, bitmap->height, bitmap->width * 4, 1, 32, bitmap->pixels.data()};
  return true;
}

WORD GetBitmapBitCount(HBITMAP bitmap) { return Live(bitmap) ? bitmap->bitCount : 0; }

UINT GetDIBColorTable(HBITMAP bitmap, UINT start, UINT count, DWORD* colours) {
  if (!Live(bitmap) || !colours) return 0;
  UINT n = 0;
  // Stops at the end of the table: with 16 colours, start 10 and count 20, six are copied. The
  // wider type keeps start plus n from wrapping.
  for (; n < count && std::size_t{start} + n < bitmap->colours.size(); ++n) colours[n] = bitmap->colours[start + n];
  return n;
}

bool DeleteObject(HBITMAP bitmap) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Removal from the set decides who deletes: a second call with the same handle finds nothing
    // and returns false.
    if (!g_bitmaps.erase(bitmap)) return false;
  }
  delete bitmap;
  return true;
}

}  // namespace win

const CRuntimeClass CBitmap::classCBitmap = {"CBitmap", sizeof(CBitmap), &CObject::classCObject};
const CRuntimeClass* CBitmap::GetRuntimeClass() const { return &classCBitmap; }

CBitmap::~CBitmap() { DeleteObject(); }

// Takes over ownership, and refuses while another handle is held because that one would be lost.
BOOL CBitmap::Attach(HBITMAP bitmap) {
  if (m_hObject || !bitmap) return 0;
  m_hObject = bitmap;
  return 1;
}

HBITMAP CBitmap::Detach() {
  HBITMAP bitmap = m_hObject;
  m_hObject = nullptr;
  return bitmap;
}

BOOL CBitmap::DeleteObject() {
  if (!m_hObject) return 0;
  // Detach empties the member first, so the object no longer refers to the handle whatever the
  // deletion returns.
  return win::DeleteObject(Detach()) ? 1 : 0;
}

int CBitmap::GetBitmap(BITMAP* description) const {
  return win::GetObject(m_hObject, description) ? static_cast<int>(sizeof(BITMAP)) : 0;
}

// Where a context draws: the surface, the origin of its client area on it, and the
// rectangle (in surface coordinates) drawing stays inside.
struct CDC::Target {
  DWORD* pixels = nullptr;
  int width = 0, height = 0;
  int ox = 0, oy = 0;
  RECT bound{};
};

// A window wins over a bitmap. Bitmap handles are checked here, at each use, so a context whose
// bitmap was deleted fails instead of drawing.
bool CDC::Resolve(Target& t) const {
  if (m_window) {
    CWnd* top = m_window->Top();
    t.pixels = top->m_pixels.data();
    t.width = top->m_rect.right, t.height = top->m_rect.bottom;
    t.bound = m_window->ClientRectInTop();
    // The origin is taken before the bound is trimmed to the surface. For a child starting at -5,
    // x = 7 still lands on column 2, while columns below 0 are left out.
    t.ox = t.bound.left, t.oy = t.bound.top;
    t.bound.left = std::max<LONG>(t.bound.left, 0), t.bound.top = std::max<LONG>(t.bound.top, 0);
    t.bound.right = std::min<LONG>(t.bound.right, t.width), t.bound.bottom = std::min<LONG>(t.bound.bottom, t.height);
    return true;
  }
  HBITMAP bitmap = Live(m_bitmap);
  if (!bitmap) return false;
  t.pixels = bitmap->pixels.data();
  t.width = bitmap->width, t.height = bitmap->height;
  t.bound = RECT{0, 0, t.width, t.height};
  return true;
}

BOOL CDC::CreateCompatibleDC(const CDC*) {
  if (m_created || m_window) return 0;
  m_created = true;
  return 1;
}

// The context does not own the bitmap. The earlier handle is returned so the caller can select it
// again, and the CBitmap pointer is cleared because a bare handle has none.
HBITMAP CDC::SelectObject(HBITMAP bitmap) {
  HBITMAP before = m_bitmap;
  m_bitmap = bitmap;
  m_bitmapObject = nullptr;
  return before;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  CBitmap* before = m_bitmapObject;
  m_bitmap = bitmap ? bitmap->GetSafeHandle() : nullptr;
  m_bitmapObject = bitmap;
  return before;
}

const plat::Palette* CDC::SelectPalette(const plat::Palette* palette, BOOL forceBackground) {
  const plat::Palette* before = m_palette;
  m_palette = palette;
  m_background = forceBackground != 0;
  return before;
}

UINT CDC::RealizePalette() { return 0; }

int CDC::SelectClipRgn(const CRgn* region) {
  // Only the pointer is kept, so the region must outlive its use here. Null or a region not yet
  // created removes the clipping.
  m_clip = region && region->IsCreated() ? region : nullptr;
  return m_clip ? 2 : 1;  // a region, or the whole surface
}

int CDC::SetStretchBltMode(int mode) {
  const int before = m_stretchMode;
  // An unknown mode is ignored, and the current one is returned either way.
  if (mode >= win::BLACKONWHITE && mode <= win::HALFTONE) m_stretchMode = mode;
  return before;
}

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
    case win::BITSPIXEL: return 32;
    case win::PLANES: return 1;
    case win::NUMCOLORS: return -1;  // more than 8 bits a pixel
    case win::RASTERCAPS: return 0;  // no RC_PALETTE
    case win::SIZEPALETTE: return 0;
    default: return 0;
  }
}

// Copies by picking one source pixel for each target pixel, without blending. Only plain copying
// is supported, and sizes must be positive. Pixels outside either surface are skipped, and the
// result is still 1.
BOOL CDC::StretchBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource,
                     int sourceWidth, int sourceHeight, DWORD rop) {
  Target to, from;
  if (rop != kSrcCopy || !source || !Resolve(to) || !source->Resolve(from)) return 0;
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return 0;
  for (int j = 0; j < height; ++j) {
    const int dy = to.oy + y + j;
    if (dy < to.bound.top || dy >= to.bound.bottom) continue;
    const long long sy = from.oy + ySource + static_cast<long long>(j) * sourceHeight / height;
    if (sy < from.bound.top || sy >= from.bound.bottom) continue;
    for (int i = 0; i < width; ++i) {
      const int dx = to.ox + x + i;
      if (dx < to.bound.left || dx >= to.bound.right) continue;
      // The clip region is in the context's own coordinates, so it is tested before the origin is
      // added.
      if (m_clip && !m_clip->PtInRegion(x + i, y + j)) continue;
      // Stretching 4 columns to 8 takes column 2 for i = 5, since 5 * 4 / 8 rounds down. The wider
      // type keeps the product from overflowing.
      const long long sx = from.ox + xSource + static_cast<long long>(i) * sourceWidth / width;
      if (sx < from.bound.left || sx >= from.bound.right) continue;
      to.pixels[static_cast<size_t>(dy) * to.width + dx] = from.pixels[static_cast<size_t>(sy * from.width + sx)];
    }
  }
  return 1;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, DWORD rop) {
  return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

DWORD CDC::GetPixel(int x, int y) const {
  Target t;
  if (!Resolve(t)) return win::CLR_INVALID;
  const int px = t.ox + x, py = t.oy + y;
  if (px < t.bound.left || px >= t.bound.right || py < t.bound.top || py >= t.bound.bottom) return win::CLR_INVALID;
  return t.pixels[static_cast<size_t>(py) * t.width + px];
}

// Gives the whole surface, not the client area: for a child window that is the top window's buffer
// and size.
DWORD* CDC::Pixels(int* width, int* height) const {
  Target t;
  if (!Resolve(t)) return nullptr;
  if (width) *width = t.width;
  if (height) *height = t.height;
  return t.pixels;
}

// A top window starts at 0, 0, so right and bottom are its width and height. At least one pixel
// each way keeps the buffer from being empty.
CWnd::CWnd(int width, int height) : m_rect{0, 0, std::max(width, 1), std::max(height, 1)} {
  m_pixels.assign(static_cast<size_t>(m_rect.right) * static_cast<size_t>(m_rect.bottom), 0);
}

// A child has no pixels of its own, and its rectangle is relative to its parent.
CWnd::CWnd(CWnd* parent, int id, const RECT& rect) : m_parent(parent), m_id(id), m_rect(rect) {
  if (parent) parent->m_children.push_back(this);
}

CWnd::~CWnd() {
  // Children are not deleted, only cut loose, so that Top does not follow a pointer to a destroyed
  // window.
  for (CWnd* child : m_children) child->m_parent = nullptr;
  if (m_parent) std::erase(m_parent->m_children, this);
}

CWnd* CWnd::Top() {
  CWnd* w = this;
  while (w->m_parent) w = w->m_parent;
  return w;
}

// Looks at direct children only, whereas IsChild below climbs through every level.
CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* child : m_children)
    if (child->m_id == id) return child;
  return nullptr;
}

BOOL CWnd::IsChild(const CWnd* window) const {
  for (const CWnd* w = window ? window->m_parent : nullptr; w; w = w->m_parent)
    if (w == this) return 1;
  return 0;
}

RECT CWnd::ClientRectInTop() const {
  RECT r = m_parent ? m_rect : RECT{0, 0, m_rect.right, m_rect.bottom};
  // Adds the offsets of the parents between this window and the top one: a child at 10, 5 in a
  // panel at 20, 30 starts at 30, 35.
  for (const CWnd* w = m_parent; w && w->m_parent; w = w->m_parent) {
    r.left += w->m_rect.left, r.right += w->m_rect.left;
    r.top += w->m_rect.top, r.bottom += w->m_rect.top;
  }
  return r;
}

void CWnd::GetClientRect(RECT* rect) const {
  if (rect) *rect = RECT{0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
}

void CWnd::GetDC(CDC* dc) {
  if (!dc) return;
  dc->m_window = this;
  // The window takes the place of a bitmap selected earlier.
  dc->m_bitmap = nullptr;
  dc->m_bitmapObject = nullptr;
}

void CWnd::Invalidate(BOOL erase) {
  m_invalid = true;
  // A request to erase stays set even if a later call does not ask for it.
  m_erase = m_erase || erase != 0;
}
