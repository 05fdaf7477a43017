/*
 * Draws sprites into a block of 32-bit cells supplied by the caller and keeps, for each row, the
 * span of columns written since the last clear. draw, stamp and mark_under first cut the frame to
 * the screen with ScreenClip. The two that write then widen the row spans through mark, and clear
 * and mark_under use the spans to pass over untouched cells. init has to succeed before drawing
 * has any effect.
 */
#include "vidrane/screen.h"

#include <algorithm>
#include <cstring>

#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

constexpr int max_extent = 32767;  // the row table keeps columns in 16 bits

}  // namespace

// The part of a frame that falls on the screen: cells [c0, c1) x [r0, r1) of screen rows,
// and the frame pixel of cell (c, r) at pixels[(r - row0) * width + (c - col0)].
struct ScreenClip {
  const Frame* f = nullptr;
  long long col0 = 0, row0 = 0;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;

  // Returns false when nothing is visible. The sums are done in 64 bits so that extreme positions
  // cannot overflow. A frame 8 wide at column -3 gives col0 = -3, c0 = 0 and c1 = 5.
  bool make(const Screen& s, int x, int y, const Sprite& sprite, int number) {
    f = sprite.frame_at(number);
    if (!f || !s.ready() || f->width == 0 || f->height == 0) return false;
    col0 = static_cast<long long>(x) + s.m_ox + f->left;
    row0 = static_cast<long long>(y) + s.m_oy + f->top;
    c0 = static_cast<int>(std::max<long long>(col0, 0));
    r0 = static_cast<int>(std::max<long long>(row0, 0));
    c1 = static_cast<int>(std::min<long long>(col0 + f->width, s.m_width));
    r1 = static_cast<int>(std::min<long long>(row0 + f->height, s.m_height));
    return c0 < c1 && r0 < r1;
  }
  // Points at the first visible pixel of row r, so index 0 matches screen column c0, not the
  // frame's left edge. With col0 = -3 it starts at the row's pixel 3.
  const std::uint32_t* source(int r) const {
    return f->pixels + (r - row0) * f->width + (c0 - col0);
  }
};

// Returns the bytes init needs, or 0 for sizes it would refuse. A 640 by 480 screen with 480 rows
// takes 640 * 480 * 4 = 1228800 bytes plus 480 spans.
std::size_t Screen::mem_required(int pitch, int height, int rows) {
  if (pitch <= 0 || height <= 0 || rows < height || pitch > max_extent || rows > max_extent) return 0;
  return std::size_t(pitch) * std::size_t(height) * sizeof(std::uint32_t) + std::size_t(rows) * sizeof(Span);
}

// The memory stays the caller's and must hold mem_required bytes; its size cannot be checked here.
// The fields are reset first, so a refused call leaves no old screen behind.
int Screen::init(void* memory, int width, int height, int pitch, int rows) {
  m_cells = nullptr;
  m_spans = nullptr;
  m_width = m_height = m_pitch = 0;
  if (!memory || reinterpret_cast<std::uintptr_t>(memory) % alignof(std::uint32_t) != 0) return 0;
  if (width <= 0 || width > pitch || height <= 0 || height > rows || mem_required(pitch, height, rows) == 0)
    return 0;
  m_cells = static_cast<std::uint32_t*>(memory);
  m_spans = reinterpret_cast<Span*>(m_cells + std::size_t(pitch) * height);
  m_width = width;
  m_height = height;
  m_pitch = pitch;
  m_ox = m_oy = 0;
  // The memory may hold anything at this point, so this sets both the cells and the row spans to a
  // known state.
  fill(0);
  return 1;
}

void Screen::origin(int ox, int oy) {
  m_ox = ox;
  m_oy = oy;
}

// With upside_down set, row 0 of a screen 480 high is stored in memory row 479.
int Screen::memory_row(int r) const { return Video::upside_down ? m_height - 1 - r : r; }

// Widens the row's span to take in [lo, hi). An empty span is replaced, not joined, or its 0 would
// stretch the result to column 0. There is one span a row, so 10 to 20 and 50 to 60 become 10 to
// 60.
void Screen::mark(int r, int lo, int hi) {
  Span& s = m_spans[r];
  if (s.lo >= s.hi) {
    s.lo = static_cast<std::int16_t>(lo);
    s.hi = static_cast<std::int16_t>(hi);
  } else {
    s.lo = std::min<std::int16_t>(s.lo, static_cast<std::int16_t>(lo));
    s.hi = std::max<std::int16_t>(s.hi, static_cast<std::int16_t>(hi));
  }
}

// A pixel with any alpha at all replaces the cell whole, alpha included; there is no mixing. The
// mode and parameter are ignored.
void Screen::draw(int x, int y, const Sprite& sprite, int frame, int /*mode*/, int /*param*/) {
  ScreenClip c;
  if (!c.make(*this, x, y, sprite, frame)) return;
  for (int r = c.r0; r < c.r1; ++r) {
    const std::uint32_t* src = c.source(r);
    std::uint32_t* dst = row(r) + c.c0;
    // Every cell is written (kept or replaced), so that the loop runs as a vector blend.
    for (int k = 0; k < c.c1 - c.c0; ++k) dst[k] = (src[k] >> 24) ? src[k] : dst[k];
    mark(r, c.c0, c.c1);
  }
}

// Writes value wherever the frame has a visible pixel, so just the sprite's shape matters and not
// its colours.
void Screen::stamp(int x, int y, const Sprite& sprite, int frame, std::uint32_t value) {
  ScreenClip c;
  if (!c.make(*this, x, y, sprite, frame)) return;
  for (int r = c.r0; r < c.r1; ++r) {
    const std::uint32_t* src = c.source(r);
    std::uint32_t* dst = row(r) + c.c0;
    // Every cell is written (kept or replaced), so that the loop runs as a vector blend.
    for (int k = 0; k < c.c1 - c.c0; ++k) dst[k] = (src[k] >> 24) ? value : dst[k];
    mark(r, c.c0, c.c1);
  }
}

// Sets seen for the low byte of each written cell under a visible pixel. It does not reset
// entries, so the caller clears the array first and can gather over several calls.
void Screen::mark_under(int x, int y, const Sprite& sprite, int frame, bool seen[256]) const {
  ScreenClip c;
  if (!c.make(*this, x, y, sprite, frame)) return;
  for (int r = c.r0; r < c.r1; ++r) {
    const Span& s = m_spans[r];
    const int lo = std::max<int>(c.c0, s.lo), hi = std::min<int>(c.c1, s.hi);
    if (lo >= hi) continue;  // nothing written there since the last clear
    const std::uint32_t* src = c.source(r);
    const std::uint32_t* cells = row(r);
    for (int k = lo; k < hi; ++k)
      if (src[k - c.c0] >> 24) seen[cells[k] & 0xff] = true;
  }
}

// Turns drawing coordinates into a memory column and row, with the origin and flipping applied. x
// and y change only on success.
bool Screen::convert_accelerator(int& x, int& y) const {
  if (!ready()) return false;
  const long long cx = static_cast<long long>(x) + m_ox, cy = static_cast<long long>(y) + m_oy;
  if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height) return false;
  x = static_cast<int>(cx);
  y = memory_row(static_cast<int>(cy));
  return true;
}

int Screen::check(int x, int y, int mask) const {
  if (!convert_accelerator(x, y)) return 0;
  // y is already a memory row here, so the cell is indexed directly; going through memory_row
  // again would undo the flip.
  return static_cast<int>(m_cells[std::size_t(y) * m_pitch + x] & static_cast<std::uint32_t>(mask));
}

// Wipes just the marked span of each row, so a cell written without mark would survive.
void Screen::clear() {
  if (!ready()) return;
  for (int r = 0; r < m_height; ++r) {
    Span& s = m_spans[r];
    if (s.lo < s.hi) std::fill(row(r) + s.lo, row(r) + s.hi, 0u);
    s.lo = s.hi = 0;
  }
}

void Screen::fill(std::uint32_t value) {
  if (!ready()) return;
  for (int r = 0; r < m_height; ++r) {
    std::fill(row(r), row(r) + m_width, value);
    m_spans[r].lo = 0;
    // Filling with 0 leaves the spans empty, as after clear; another value marks the full width so
    // that clear will wipe it.
    m_spans[r].hi = static_cast<std::int16_t>(value ? m_width : 0);
  }
}
