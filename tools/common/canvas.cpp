/*
 * Draws filled shapes, lines and block text into a row-by-row array of 32-bit pixels. Shapes are
 * reduced to Set or FillRect calls, and these two clip to the picture, so callers may draw partly
 * or wholly outside it. Drawing replaces pixels and never blends; alpha matters only to Blit and
 * the edge functions, which ask whether it is zero. Edges are computed from what is already drawn,
 * so Outline and Surround belong after the shapes they should enclose.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ztools {

namespace {

// The shift picks the channel: 24 alpha, 16 red, 8 green, 0 blue.
int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

// Clamping each channel first keeps an overflow from spilling into its neighbour: a red of 300
// becomes 255 instead of disturbing alpha.
std::uint32_t Pack(int a, int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// Each row uses its low five bits, with 0x10 as the leftmost column, top row first.
struct Glyph {
  char ch;
  std::uint8_t rows[7];
};

// Drawn for this project: plain block letters, one row per byte.
const Glyph kGlyphs[] = {
    {' ', {0, 0, 0, 0, 0, 0, 0}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0, 0, 0, 0, 0, 0x0C, 0x0C}},
    {',', {0, 0, 0, 0, 0x0C, 0x04, 0x08}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0, 0x04}},
    {':', {0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0}},
    {';', {0, 0x0C, 0x0C, 0, 0x0C, 0x04, 0x08}},
    {'-', {0, 0, 0, 0x1F, 0, 0, 0}},
    {'+', {0, 0x04, 0x04, 0x1F, 0x04, 0x04, 0}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'\'', {0x04, 0x04, 0x08, 0, 0, 0, 0}},
    {'"', {0x0A, 0x0A, 0, 0, 0, 0, 0}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'=', {0, 0, 0x1F, 0, 0x1F, 0, 0}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    {'*', {0, 0x04, 0x15, 0x0E, 0x15, 0x04, 0}},
    {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
    {'_', {0, 0, 0, 0, 0, 0, 0x1F}},
};

// HasGlyph recognises this array by its address, so GlyphRows must return this very array for
// characters not in the table.
const std::uint8_t kUnknown[7] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};

// Indexed by digit value, then by row from the top; bit value 4 is the leftmost of the three
// columns.
const std::uint8_t kSmallDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

// Products are cut to whole numbers, then clamped by Pack: a channel of 128 gives 192 at factor
// 1.5, while 200 would give 300 and ends at 255.
std::uint32_t Shade(std::uint32_t argb, double factor) {
  return Pack(Channel(argb, 24), static_cast<int>(Channel(argb, 16) * factor),
              static_cast<int>(Channel(argb, 8) * factor), static_cast<int>(Channel(argb, 0) * factor));
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
  auto mix = [&](int shift) {
    return static_cast<int>(std::lround(Channel(a, shift) * (1.0 - t) + Channel(b, shift) * t));
  };
  return Pack(mix(24), mix(16), mix(8), mix(0));
}

// Negative sizes become 0, giving an empty canvas. The pixel count is built from the clamped
// members, which works because both are declared before m_pixels and so are initialized first.
Canvas::Canvas(int width, int height, std::uint32_t fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}

// Reading outside gives a transparent pixel, not an error.
std::uint32_t Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kClear;
  return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void Canvas::Set(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[static_cast<std::size_t>(y) * m_width + x] = argb;
}

// The loop bounds are clipped before any pixel is touched, so no check is needed inside. With x =
// -2 and w = 5, columns 0 to 2 are filled; a zero or negative size fills nothing.
void Canvas::FillRect(int x, int y, int w, int h, std::uint32_t argb) {
  for (int j = std::max(y, 0); j < std::min(y + h, m_height); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, m_width); ++i) m_pixels[static_cast<std::size_t>(j) * m_width + i] = argb;
}

// The four strips lie inside the w by h rectangle and share their corners, which does no harm
// because filling simply overwrites.
void Canvas::Frame(int x, int y, int w, int h, std::uint32_t argb) {
  FillRect(x, y, w, 1, argb);
  FillRect(x, y + h - 1, w, 1, argb);
  FillRect(x, y, 1, h, argb);
  FillRect(x + w - 1, y, 1, h, argb);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, std::uint32_t argb) {
  // Also keeps the divisions by the radii below from meeting zero.
  if (rx <= 0 || ry <= 0) return;
  for (int j = static_cast<int>(std::floor(cy - ry)); j <= static_cast<int>(std::ceil(cy + ry)); ++j)
    for (int i = static_cast<int>(std::floor(cx - rx)); i <= static_cast<int>(std::ceil(cx + rx)); ++i) {
      // Pixels are judged by their centres, hence the 0.5. A circle of radius 1 around (5, 5)
      // covers the four pixels whose centres are half a pixel away in both directions.
      const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Set(i, j, argb);
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, double thickness, std::uint32_t argb) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  // Discs are stamped at most half a pixel apart so that no gaps show: a length of 10 takes 20
  // steps and 21 discs. At least one step is needed, or a line of zero length would divide by zero
  // below.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
  // Keeps very thin lines from vanishing: at radius 0.5, a point at (3.5, 3.5) still paints pixel
  // (3, 3).
  const double r = std::max(thickness / 2.0, 0.5);
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    FillEllipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, r, argb);
  }
}

void Canvas::FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, std::uint32_t argb) {
  const int left = static_cast<int>(std::floor(std::min({x0, x1, x2})));
  const int right = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
  const int top = static_cast<int>(std::floor(std::min({y0, y1, y2})));
  const int bottom = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
  // The sign tells on which side of the edge from a to b the point lies; zero means exactly on it.
  auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  for (int j = top; j <= bottom; ++j)
    for (int i = left; i <= right; ++i) {
      const double px = i + 0.5, py = j + 0.5;
      const double e0 = edge(x0, y0, x1, y1, px, py), e1 = edge(x1, y1, x2, y2, px, py),
                   e2 = edge(x2, y2, x0, y0, px, py);
      // Both sign patterns are accepted, so the corners may be given in either turning direction.
      // For (0,0), (4,0), (0,4), the centre of pixel (0,0) gives 2, 12 and 2 and is inside.
      // Centres exactly on an edge count as inside, so triangles sharing an edge leave no gap.
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Set(i, j, argb);
    }
}

void Canvas::Blit(const Canvas& src, int x, int y, int scale) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) {
      const std::uint32_t p = src.At(i, j);
      // Only fully transparent pixels are skipped; partly transparent ones replace the target with
      // their alpha unchanged.
      if ((p >> 24) == 0) continue;
      FillRect(x + i * scale, y + j * scale, scale, scale, p);
    }
}

void Canvas::MarkEdge(std::uint32_t argb, bool inside) {
  // Neighbours are tested on a copy, because pixels coloured during the scan would otherwise count
  // as part of the shape and the edge would spread.
  const std::vector<std::uint32_t> before = m_pixels;
  auto opaque = [&](int x, int y) {
    // Outside counts as transparent, so a shape cut off by the border is outlined along it, while
    // Surround adds nothing there. Only the four direct neighbours are tested, not diagonals.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    return (before[static_cast<std::size_t>(y) * m_width + x] >> 24) != 0;
  };
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      if (opaque(x, y) == inside && (opaque(x - 1, y) != inside || opaque(x + 1, y) != inside ||
                                     opaque(x, y - 1) != inside || opaque(x, y + 1) != inside))
        Set(x, y, argb);
}

void Canvas::Outline(std::uint32_t argb) { MarkEdge(argb, true); }

void Canvas::Surround(std::uint32_t argb) { MarkEdge(argb, false); }

// The result points into a constant table, so it stays valid and must not be freed.
const std::uint8_t* GlyphRows(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.ch == ch) return g.rows;
  return kUnknown;
}

bool HasGlyph(char ch) { return GlyphRows(ch) != kUnknown; }

// Each character takes five columns and a gap, and the gap after the last one is dropped: two
// characters at scale 2 give (12 - 1) * 2 = 22. Empty text is handled apart, as the formula would
// go negative.
int TextWidth(const std::string& text, int scale) {
  return text.empty() ? 0 : (static_cast<int>(text.size()) * 6 - 1) * scale;
}

// Only the set bits are painted, so the background shows through. There is no line breaking: a
// newline takes a cell like other characters and is drawn as the hollow box.
void DrawText(Canvas& c, int x, int y, const std::string& text, std::uint32_t argb, int scale) {
  for (std::size_t n = 0; n < text.size(); ++n) {
    const std::uint8_t* rows = GlyphRows(text[n]);
    for (int j = 0; j < kGlyphHeight; ++j)
      for (int i = 0; i < 5; ++i)
        if (rows[j] & (0x10 >> i)) c.FillRect(x + (static_cast<int>(n) * 6 + i) * scale, y + j * scale, scale, scale, argb);
  }
}

// Three columns and a gap per digit plus the left edge: 42 needs 2 * 4 + 1 = 9. Negative numbers
// are measured as 0, just as DrawSmallNumber draws them.
int SmallNumberWidth(int number) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%d", number < 0 ? 0 : number);
  return n * 4 + 1;
}

void DrawSmallNumber(Canvas& c, int x, int y, int number, std::uint32_t argb) {
  char text[16];
  // Raising negatives to 0 keeps a minus sign out of the text, where it would index outside
  // kSmallDigits.
  const int n = std::snprintf(text, sizeof text, "%d", number < 0 ? 0 : number);
  // The box is painted first and is 7 high, five digit rows and one edge row on either side. Digit
  // k then starts at column 1 + k * 4 inside it.
  c.FillRect(x, y, n * 4 + 1, 7, kBlack);
  for (int k = 0; k < n; ++k) {
    const auto& rows = kSmallDigits[text[k] - '0'];
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 3; ++i)
        if (rows[j] & (4 >> i)) c.Set(x + 1 + k * 4 + i, y + 1 + j, argb);
  }
}

}  // namespace ztools
