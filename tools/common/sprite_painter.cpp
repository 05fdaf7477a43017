/*
 * Paints the frames of one manifest entry and hands them to a sprite writer. PaintSprite reads the
 * options common to the shapes, looks the shape up in a table, and lets the shape's reader fill a
 * Settings with its own options. It then calls the shape's painter once per frame with a fresh
 * canvas and a Context that gives the place in the animation. Reading an option also marks it as
 * used, so the check for unknown options has to come after the readers have run.
 */
#include "sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "canvas.h"
#include "sprite_figure.h"

namespace ztools {

namespace {

// What a sprite's options give, read before any frame is drawn so that a bad option fails at
// once; each shape reads its own.
struct Settings {
  // PaintSprite fills scale and text for every shape; the fields below keep these defaults unless
  // the reader of the shape named beside them sets them.
  int scale = 1;
  std::string text;
  long long emptyAt = 0, refillAt = 0;                    // heart
  long long numberOffset = 0;                             // number
  std::string chars;                                      // glyphs
  long long rectX = 0, rectY = 0, rectW = 0, rectH = 0;   // mask
  long long shrink = 0;                                   // ellipse
  long long withSword = 0;                                // figure
  std::vector<std::string> items;                         // menu
  long long itemLeft = 0, itemTop = 0, itemRow = 0, itemW = 0, itemH = 0;
};

// Lives for one frame. It refers to the spec, canvas and settings held by PaintSprite but has its
// own copies of motion and arms, which the FigureFrame made from it refers to in turn.
struct Context {
  const SpriteSpec& spec;
  Canvas& canvas;
  int frame;
  double t;      // frame / frames: position in the animation cycle, 0 <= t < 1
  double ramp;   // frame / (frames - 1): 0 at the first frame, 1 at the last
  std::string motion;
  std::string arms;
  double facing;
  const Settings& set;
};

// Draws the outline shape on a scratch canvas and uses it as a mask, so the colour can change at a
// straight row across both lobes and the point. Level 1 is full and 0 is empty.
void PaintHeart(Canvas& k, double level, std::uint32_t colour) {
  const double w = k.width(), h = k.height();
  Canvas shape(k.width(), k.height());
  shape.FillEllipse(w * 0.3, h * 0.35, w * 0.24, h * 0.24, kWhite);
  shape.FillEllipse(w * 0.7, h * 0.35, w * 0.24, h * 0.24, kWhite);
  shape.FillTriangle(w * 0.07, h * 0.45, w * 0.93, h * 0.45, w * 0.5, h * 0.95, kWhite);
  // The heart fills from the bottom: with a height of 20 and a level of 0.25 the colour starts at
  // row 15, and the rows above it get the dark tone.
  const int fillFrom = static_cast<int>(std::lround(h * (1.0 - level)));
  for (int y = 0; y < k.height(); ++y)
    for (int x = 0; x < k.width(); ++x)
      if (shape.At(x, y)) k.Set(x, y, y >= fillFrom ? colour : 0xff402020u);
  k.Outline(kBlack);
}

// Starts with one line, so an empty text gives one empty line rather than none, and A||B gives
// three with a blank one between.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char ch : text)
    if (ch == '|')
      out.emplace_back();
    else
      out.back() += ch;
  return out;
}

// Centres the block of lines on centreY and each line on the canvas width. A line takes three
// units more than the glyph height, times the scale, and the last line's gap counts in the block
// as well.
void PaintCentredText(Canvas& k, const std::string& text, std::uint32_t colour, int scale, double centreY) {
  const std::vector<std::string> lines = SplitLines(text);
  const int lineH = (kGlyphHeight + 3) * scale;
  int y = static_cast<int>(centreY - lines.size() * lineH / 2.0);
  for (const std::string& l : lines) {
    DrawText(k, (k.width() - TextWidth(l, scale)) / 2, y, l, colour, scale);
    y += lineH;
  }
}

// ---- each shape's own options ----

bool ReadHeart(const SpriteSpec& spec, const std::string&, Settings& set, std::string& error) {
  // By default the heart drains until the last frame. A refill equal to the frame count means that
  // it never refills.
  const Options& o = spec.options;
  if (!o.Int("empty", spec.frames - 1, 0, spec.frames - 1, set.emptyAt, error) ||
      !o.Int("refill", spec.frames, 0, spec.frames, set.refillAt, error))
    return false;
  if (set.refillAt <= set.emptyAt && set.refillAt < spec.frames) {
    error = "refill must come after empty";
    return false;
  }
  return true;
}

bool ReadNumber(const SpriteSpec& spec, const std::string&, Settings& set, std::string& error) {
  return spec.options.Int("offset", 0, 0, 100000, set.numberOffset, error);
}

// Prepares one character per frame. The text stands in the option itself or, after a leading '@',
// in a file of the manifest's folder that is decoded as a LettersCode.
bool ReadGlyphs(const SpriteSpec& spec, const std::string& folder, Settings& set, std::string& error) {
  std::string& chars = set.chars;
  chars = spec.options.Text("chars");
  if (!chars.empty() && chars[0] == '@') {
    std::string bytes;
    if (!ReadTextFile(JoinPath(folder, chars.substr(1)), bytes, error)) return false;
    chars = DecodeLettersCode(bytes);
  }
  // PaintGlyph indexes the characters by frame number, so the two counts have to agree exactly.
  if (static_cast<int>(chars.size()) != spec.frames) {
    error = "the font has " + std::to_string(chars.size()) + " characters but " + std::to_string(spec.frames) +
            " frames";
    return false;
  }
  // A space is let through without a glyph, so a font can hold a blank frame.
  for (char ch : chars)
    if (ch != ' ' && !HasGlyph(ch)) {
      error = std::string("no glyph for the character '") + ch + "'";
      return false;
    }
  return true;
}

bool ReadMask(const SpriteSpec& spec, const std::string&, Settings& set, std::string& error) {
  // Without a rect option the mask covers the whole frame.
  set.rectW = spec.width;
  set.rectH = spec.height;
  if (!spec.options.Has("rect")) return true;
  const std::string r = spec.options.Text("rect");
  long long a, b, w, h;
  // Finds the second comma, so that 2,3,10,12 splits into the pairs 2,3 and 10,12. With no comma
  // at all the inner search gives npos, which plus one wraps to 0, and the outer search fails as
  // well. A fifth number is refused when the second pair is parsed.
  const std::size_t mid = r.find(',', r.find(',') + 1);
  if (mid == std::string::npos || !ParsePair(r.substr(0, mid), ',', a, b) || !ParsePair(r.substr(mid + 1), ',', w, h) ||
      w < 1 || h < 1) {
    error = "rect must be X,Y,WIDTH,HEIGHT";
    return false;
  }
  set.rectX = a, set.rectY = b, set.rectW = w, set.rectH = h;
  return true;
}

bool ReadEllipse(const SpriteSpec& spec, const std::string&, Settings& set, std::string& error) {
  return spec.options.Int("shrink", 0, 0, 1, set.shrink, error);
}

bool ReadFigure(const SpriteSpec& spec, const std::string&, Settings& set, std::string& error) {
  return spec.options.Int("sword", 0, 0, 1, set.withSword, error);
}

// Menu items: frame 2i shows item i, frame 2i + 1 the same item lit; each item in its own box
// (left, top + i * row), so that only its box is opaque. "-" is an empty item.
bool ReadMenu(const SpriteSpec& spec, const std::string&, Settings& set, std::string& error) {
  const Options& o = spec.options;
  const std::string all = o.Text("items");
  for (std::size_t at = 0;;) {
    const std::size_t bar = all.find('|', at);
    set.items.push_back(all.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  // An empty text still yields one empty item, so it is tested by itself. The count has to match
  // because PaintMenuItem picks its item by half the frame number.
  if (all.empty() || 2 * static_cast<int>(set.items.size()) != spec.frames) {
    error = "a menu sprite has two frames per item of items=A|B|...";
    return false;
  }
  // The order matters: the limits and defaults of boxw and boxh use the left and top read just
  // before them. Left out, they make the box reach the right and bottom edges of the frame.
  if (!o.Int("left", 0, 0, spec.width - 1, set.itemLeft, error) ||
      !o.Int("top", 0, 0, spec.height - 1, set.itemTop, error) || !o.Int("row", 0, 0, spec.height, set.itemRow, error) ||
      !o.Int("boxw", spec.width - set.itemLeft, 1, spec.width - set.itemLeft, set.itemW, error) ||
      !o.Int("boxh", spec.height - set.itemTop, 1, spec.height - set.itemTop, set.itemH, error))
    return false;
  // Tests the bottom of the last box. Three items with top 2, row 10 and boxh 8 reach 2 + 20 + 8 =
  // 30. With several items and a row above 0, the default boxh is too tall and fails here.
  if (set.itemTop + set.itemRow * (static_cast<long long>(set.items.size()) - 1) + set.itemH > spec.height) {
    error = "the menu's items do not fit the frame";
    return false;
  }
  return true;
}

// ---- each shape's frames ----

FigureFrame FigureOf(const Context& c, std::uint32_t colour) {
  // The result refers to the strings inside the Context, so it may be used only while that Context
  // lives.
  return {c.canvas, colour, c.t, c.ramp, c.motion, c.arms, c.facing};
}

bool PaintFigureShape(const Context& c, std::string& error) {
  if (!PaintFigure(FigureOf(c, c.spec.colour), error)) return false;
  // The sword is painted after the figure, onto the same canvas and from the same pose, in a
  // colour of its own.
  return !c.set.withSword || PaintSword(FigureOf(c, 0xffd8e0f0u), error);
}

bool PaintSwordShape(const Context& c, std::string& error) { return PaintSword(FigureOf(c, c.spec.colour), error); }

bool PaintMask(const Context& c, std::string&) {
  const Settings& s = c.set;
  c.canvas.FillRect(static_cast<int>(s.rectX), static_cast<int>(s.rectY), static_cast<int>(s.rectW),
                    static_cast<int>(s.rectH), c.spec.colour);
  return true;
}

bool PaintBox(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height;
  k.FillRect(0, 0, w, h, c.spec.colour);
  k.Frame(0, 0, w, h, Shade(c.spec.colour, 0.5));
  if (!c.set.text.empty()) PaintCentredText(k, c.set.text, kWhite, c.set.scale, h / 2.0);
  return true;
}

bool PaintEllipse(const Context& c, std::string&) {
  const int w = c.spec.width, h = c.spec.height;
  // With shrink=1 the radii go from full size at the first frame to a fifth of it at the last.
  const double f1 = c.set.shrink ? 1.0 - 0.8 * c.ramp : 1.0;
  c.canvas.FillEllipse(w / 2.0, h / 2.0, w / 2.0 * f1, h / 2.0 * f1, c.spec.colour);
  return true;
}

bool PaintHeartShape(const Context& c, std::string&) {
  const long long emptyAt = c.set.emptyAt, refillAt = c.set.refillAt;
  const int f = c.frame;
  double level = 1.0;
  // With 8 frames, empty=3 and refill=6 the levels are 1, 2/3, 1/3, 0, 0, 0, 1/2, 1. An empty of 0
  // is handled apart to avoid dividing by zero.
  if (f <= emptyAt)
    level = emptyAt > 0 ? 1.0 - static_cast<double>(f) / emptyAt : 0.0;
  else if (f < refillAt)
    level = 0.0;
  else
    level = static_cast<double>(f - refillAt + 1) / (c.spec.frames - refillAt);
  PaintHeart(c.canvas, level, c.spec.colour);
  return true;
}

bool PaintBar(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height;
  // The border takes a pixel on each side. A width of 42 with five frames gives fills of 0, 10,
  // 20, 30 and 40. A single frame has ramp 0, so it is drawn full by its own case.
  const int fill = c.spec.frames > 1 ? static_cast<int>(std::lround((w - 2) * c.ramp)) : w - 2;
  k.FillRect(0, 0, w, h, 0xff202020u);
  k.FillRect(1, 1, fill, h - 2, Mix(0xffd03020u, c.spec.colour, c.ramp));
  k.Frame(0, 0, w, h, kWhite);
  return true;
}

// A bar laid from the top-left corner to the bottom-right one (a map path between two
// entrances that share no row or column), filled from the top-left like a bar.
bool PaintSlant(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const double w = c.spec.width, h = c.spec.height, thick = 7.0, r = thick / 2.0;
  // The ends lie half a thickness inside the corners. The coloured line is two pixels thinner than
  // the dark one under it, which leaves a dark rim along the filled part.
  const double x0 = r, y0 = r, x1 = w - r, y1 = h - r;
  const double fill = c.spec.frames > 1 ? c.ramp : 1.0;
  k.Line(x0, y0, x1, y1, thick, 0xff202020u);
  if (fill > 0.0)
    k.Line(x0, y0, x0 + (x1 - x0) * fill, y0 + (y1 - y0) * fill, thick - 2.0, Mix(0xffd03020u, c.spec.colour, c.ramp));
  return true;
}

bool PaintNumber(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height, scale = c.set.scale;
  // With offset=10, frame 3 shows 13.
  const std::string n = std::to_string(c.frame + c.set.numberOffset);
  DrawText(k, (w - TextWidth(n, scale)) / 2, (h - kGlyphHeight * scale) / 2, n, c.spec.colour, scale);
  k.Outline(kBlack);
  return true;
}

bool PaintGlyph(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int h = c.spec.height, scale = c.set.scale;
  // Letters start at the left edge and are centred only in height. The index is in range because
  // ReadGlyphs has matched the characters to the frames.
  DrawText(k, 0, (h - kGlyphHeight * scale) / 2, std::string(1, c.set.chars[static_cast<std::size_t>(c.frame)]),
           c.spec.colour, scale);
  k.Outline(kBlack);
  return true;
}

bool PaintText(const Context& c, std::string&) {
  PaintCentredText(c.canvas, c.set.text, c.spec.colour, c.set.scale, c.spec.height / 2.0);
  c.canvas.Surround(kBlack);  // around the letters: strokes one pixel wide keep their colour
  return true;
}

bool PaintSlide(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height;
  for (int y = 0; y < h; ++y) k.FillRect(0, y, w, 1, Mix(c.spec.colour, kBlack, 0.7 * y / h));
  // The dot marks progress: in a frame 200 wide it moves from x = 20 at the first frame to x = 180
  // at the last.
  const double x = w * (0.1 + 0.8 * c.ramp);
  k.FillEllipse(x, h * 0.8, h * 0.06, h * 0.06, kWhite);
  PaintCentredText(k, c.set.text, kWhite, c.set.scale, h * 0.4);
  return true;
}

bool PaintCursor(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height;
  // The mixing weight swings between 0 and 1, starting at 0.5. It uses t, which stops short of 1,
  // so a looping animation does not show its first frame twice.
  const std::uint32_t pulse = Mix(c.spec.colour, kWhite, 0.5 + 0.5 * std::sin(2 * kPi * c.t));
  k.FillTriangle(0, 0, 0, h * 0.9, w * 0.9, h * 0.6, pulse);
  k.Outline(kBlack);
  return true;
}

bool PaintStar(const Context& c, std::string&) {
  const int w = c.spec.width, h = c.spec.height;
  // The rays pulse between 0.2 and 1.0 of half the shorter side.
  const double r = std::min(w, h) / 2.0 * (0.6 + 0.4 * std::sin(2 * kPi * c.t));
  // The star makes a quarter turn per cycle. Its four rays lie a quarter turn apart, so the end of
  // the cycle meets the start without a jump.
  const double a = 2 * kPi * c.t / 4;
  for (int ray = 0; ray < 4; ++ray) {
    const double ang = a + ray * kPi / 2;
    c.canvas.Line(w / 2.0, h / 2.0, w / 2.0 + std::cos(ang) * r, h / 2.0 + std::sin(ang) * r, 1.5, c.spec.colour);
  }
  return true;
}

bool PaintTile(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height;
  const std::uint32_t colour = c.spec.colour;
  k.FillRect(0, 0, w, h, Shade(colour, 0.7));
  // Lays bricks 6 by 3 in rows 6 apart, with each second row shifted by 6: rows 4 and 16 start at
  // x = 0, row 10 at x = 6. The top strip and the frame are painted afterwards so that they lie
  // over the bricks.
  for (int y = 4; y < h; y += 6)
    for (int x = ((y / 6) % 2) * 6; x < w; x += 12) k.FillRect(x, y, 6, 3, Shade(colour, 0.55));
  k.FillRect(0, 0, w, std::min(h, 4), Mix(colour, 0xff60e060u, 0.6));
  k.Frame(0, 0, w, h, Shade(colour, 0.4));
  return true;
}

bool PaintBackdrop(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height;
  const std::uint32_t colour = c.spec.colour;
  for (int y = 0; y < h; ++y) k.FillRect(0, y, w, 1, Mix(0xff90c8f0u, 0xfff0f0d0u, static_cast<double>(y) / h));
  for (int x = 0; x < w; ++x) {
    // The first wave repeats three times across the width and the second is slower and flatter.
    // Together they keep the skyline between 0.38 and 0.72 of the height, measured from the top.
    const double hill = h * (0.55 + 0.12 * std::sin(x * 2 * kPi / (w / 3.0)) + 0.05 * std::sin(x * 0.05));
    k.FillRect(x, static_cast<int>(hill), 1, h - static_cast<int>(hill), colour);
  }
  if (!c.set.text.empty()) PaintCentredText(k, c.set.text, Shade(colour, 0.5), c.set.scale, h * 0.2);
  return true;
}

bool PaintDiamond(const Context& c, std::string&) {
  Canvas& k = c.canvas;
  const int w = c.spec.width, h = c.spec.height;
  const std::uint32_t colour = c.spec.colour;
  // The size swings between half and full. Both triangles share the middle row as their base, so
  // they stay joined at any size.
  const double r = 0.75 + 0.25 * std::sin(2 * kPi * c.t);
  k.FillTriangle(w / 2.0, h / 2.0 - h / 2.0 * r, w / 2.0 - w / 2.0 * r, h / 2.0, w / 2.0 + w / 2.0 * r, h / 2.0, colour);
  k.FillTriangle(w / 2.0, h / 2.0 + h / 2.0 * r, w / 2.0 - w / 2.0 * r, h / 2.0, w / 2.0 + w / 2.0 * r, h / 2.0,
                 Shade(colour, 0.75));
  if (!c.set.text.empty()) PaintCentredText(k, c.set.text, kWhite, c.set.scale, h / 2.0);
  return true;
}

bool PaintMenuItem(const Context& c, std::string&) {
  const Settings& s = c.set;
  const std::uint32_t colour = c.spec.colour;
  // Frames 4 and 5 both give item 2, and the odd one is lit. ReadMenu has made sure that there are
  // twice as many frames as items.
  const std::string& item = s.items[static_cast<std::size_t>(c.frame / 2)];
  // An empty item leaves both its frames untouched, without even a box.
  if (item == "-") return true;
  Canvas& k = c.canvas;
  const bool lit = c.frame % 2 == 1;
  const int top = static_cast<int>(s.itemTop + s.itemRow * (c.frame / 2));
  const int left = static_cast<int>(s.itemLeft), iw = static_cast<int>(s.itemW), ih = static_cast<int>(s.itemH);
  k.FillRect(left, top, iw, ih, lit ? colour : Shade(colour, 0.45));
  k.Frame(left, top, iw, ih, lit ? kWhite : Shade(colour, 0.8));
  DrawText(k, left + (iw - TextWidth(item, s.scale)) / 2, top + (ih - kGlyphHeight * s.scale) / 2, item,
           lit ? kWhite : Shade(colour, 1.6), s.scale);
  return true;
}

// Every shape: its name, its own options (none when null), how it paints one frame, and
// whether its frames may carry their number (digits=1; the contact sheets show the numbers,
// so the game's sprites carry none by default).
struct Shape {
  const char* name;
  bool (*read)(const SpriteSpec& spec, const std::string& folder, Settings& set, std::string& error);
  bool (*paint)(const Context& c, std::string& error);
  bool numbered;
};

// A new shape needs only a row here: the lookup and the list of known names both go through this
// table. The names are matched with regard to case.
constexpr Shape kSpriteShapes[] = {
    {"figure", ReadFigure, PaintFigureShape, true},
    {"sword", nullptr, PaintSwordShape, true},
    {"mask", ReadMask, PaintMask, true},
    {"box", nullptr, PaintBox, true},
    {"ellipse", ReadEllipse, PaintEllipse, true},
    {"heart", ReadHeart, PaintHeartShape, true},
    {"bar", nullptr, PaintBar, false},
    {"slant", nullptr, PaintSlant, false},
    {"number", ReadNumber, PaintNumber, false},
    {"glyphs", ReadGlyphs, PaintGlyph, false},
    {"text", nullptr, PaintText, true},
    {"slide", nullptr, PaintSlide, true},
    {"cursor", nullptr, PaintCursor, false},
    {"star", nullptr, PaintStar, false},
    {"tile", nullptr, PaintTile, true},
    {"backdrop", nullptr, PaintBackdrop, true},
    {"diamond", nullptr, PaintDiamond, true},
    {"menu", ReadMenu, PaintMenuItem, false},
};

const Shape* FindShape(const std::string& name) {
  for (const Shape& s : kSpriteShapes)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace

const char* const* SpriteShapes() {
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // pointer. The names point at the table's literals, and the closing null marks the end for loops
  // such as the one in PaintSprite.
  static const std::vector<const char*> names = [] {
    std::vector<const char*> all;
    for (const Shape& s : kSpriteShapes) all.push_back(s.name);
    all.push_back(nullptr);
    return all;
  }();
  return names.data();
}

// False can come after some or all of the frames have been added to out, from a painter that fails
// or from an unknown option, so the writer's content counts only on true.
bool PaintSprite(const SpriteSpec& spec, const std::string& folder, vidrane::SpriteWriter& out, std::string& error) {
  const Options& o = spec.options;
  auto fail = [&](const std::string& message) {
    error = message;
    return false;
  };
  const Shape* shape = FindShape(spec.shape);
  long long digits, scale, anchorX = 0, anchorY = 0;
  if (!o.Int("digits", 0, 0, 1, digits, error) ||
      !o.Int("scale", 1, 1, 16, scale, error))
    return false;
  if (o.Has("anchor") && !ParsePair(o.Text("anchor"), ',', anchorX, anchorY)) return fail("anchor must be X,Y");
  const std::string facingText = o.Text("facing", "right");
  if (facingText != "left" && facingText != "right") return fail("facing must be left or right");
  // These are not checked here; PaintFigure and PaintSword refuse values they do not know. Reading
  // them for every shape also marks them as used, so motion=walk on a box is accepted and has no
  // effect.
  const std::string motion = o.Text("motion", "stand");
  const std::string arms = o.Text("arms", "auto");
  Settings set;
  set.scale = static_cast<int>(scale);
  set.text = o.Text("text");
  // Tested only after the common options, so a bad scale is reported before an unknown shape.
  if (!shape) {
    std::string known;
    for (const char* const* s = SpriteShapes(); *s; ++s) known += std::string(known.empty() ? "" : " ") + *s;
    return fail("unknown shape '" + spec.shape + "' (" + known + ")");
  }
  if (shape->read && !shape->read(spec, folder, set, error)) return false;

  const bool wantDigits = digits != 0 && shape->numbered;
  // With four frames t runs 0, 0.25, 0.5, 0.75 for motions that loop, while ramp runs 0, 1/3, 2/3,
  // 1 for those that must reach their end. A single frame gets ramp 0 instead of a division by
  // zero.
  for (int f = 0; f < spec.frames; ++f) {
    Canvas k(spec.width, spec.height);
    const Context c{spec, k, f, static_cast<double>(f) / spec.frames,
                    spec.frames > 1 ? static_cast<double>(f) / (spec.frames - 1) : 0.0, motion, arms,
                    facingText == "left" ? -1.0 : 1.0, set};
    if (!shape->paint(c, error)) return false;
    // A frame too small for its number is left without one rather than refused.
    if (wantDigits && spec.width >= SmallNumberWidth(f) + 1 && spec.height >= 8)
      DrawSmallNumber(k, 0, 0, f, 0xffffff60u);
    // The writer takes where the frame's corner lies from the object's position, hence the signs:
    // a hot spot of 12,34 becomes -12,-34.
    out.add_frame(spec.width, spec.height, -spec.hotX, -spec.hotY, k.pixels(), static_cast<int>(anchorX),
                  static_cast<int>(anchorY));
  }
  // Returns at the first key that nothing has read. This catches misspelt options and those of
  // another shape, such as rect on a box.
  for (const std::string& key : o.Unused()) return fail("unknown option '" + key + "' for the shape " + spec.shape);
  return true;
}

}  // namespace ztools
