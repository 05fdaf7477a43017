// A 32-bit picture to draw placeholder art on: pixels 0xAARRGGBB, alpha 0 transparent.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ztools {

constexpr double kPi = 3.14159265358979323846;

constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite = 0xffffffffu;

// Scales the colour's red, green and blue by factor (alpha kept), clamped.
std::uint32_t Shade(std::uint32_t argb, double factor);
// A colour between a (t = 0) and b (t = 1).
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t);

class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t fill = kClear);
  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
  std::uint32_t At(int x, int y) const;

  void Set(int x, int y, std::uint32_t argb);  // outside is ignored
  void FillRect(int x, int y, int w, int h, std::uint32_t argb);
  void Frame(int x, int y, int w, int h, std::uint32_t argb);  // 1-pixel outline
  void FillEllipse(double cx, double cy, double rx, double ry, std::uint32_t argb);
  void Line(double x0, double y0, double x1, double y1, double thickness, std::uint32_t argb);
  void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, std::uint32_t argb);
  // Copies src with its top-left corner at (x, y); transparent source pixels are skipped.
  void Blit(const Canvas& src, int x, int y, int scale = 1);
  // Gives every opaque pixel that touches a transparent one the outline colour, so
  // shapes stay readable on any background.
  void Outline(std::uint32_t argb);
  // Gives every transparent pixel that touches an opaque one the edge colour: an edge
  // around the shape that leaves thin strokes (small letters) their own colour.
  void Surround(std::uint32_t argb);

 private:
  // Colours the opaque (inside) or transparent pixels that touch one of the other kind.
  void MarkEdge(std::uint32_t argb, bool inside);
  int m_width, m_height;
  std::vector<std::uint32_t> m_pixels;
};

// 5 by 7 letters (upper-case; lower case is drawn upper-case) and 3 by 5 digits.
int TextWidth(const std::string& text, int scale);  // advance 6 * scale per character
constexpr int kGlyphHeight = 7;
void DrawText(Canvas& c, int x, int y, const std::string& text, std::uint32_t argb, int scale = 1);
// A glyph's rows, bit 4 the leftmost column; an unknown character gives a hollow box.
const std::uint8_t* GlyphRows(char ch);
bool HasGlyph(char ch);
// The small digits, with a one-pixel dark edge so they read on any colour.
int SmallNumberWidth(int number);
void DrawSmallNumber(Canvas& c, int x, int y, int number, std::uint32_t argb);

}  // namespace ztools
