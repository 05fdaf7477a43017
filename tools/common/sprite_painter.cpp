#include "sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "canvas.h"

namespace ztools {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x, y;
};

// A stick figure standing on the bottom row of its frame; everything the poses move.
struct Pose {
  Point neck, hip, head;
  double headR;
  double height;  // of the standing figure
  Point feet[2], hands[2];  // [0] the front one (towards the facing side)
  double turnSquash = 1.0;  // narrower while turning
  double facing = 1.0;      // +1 right, -1 left
};

Point Rotate(Point p, Point c, double angle) {
  const double s = std::sin(angle), k = std::cos(angle);
  return {c.x + (p.x - c.x) * k - (p.y - c.y) * s, c.y + (p.x - c.x) * s + (p.y - c.y) * k};
}

struct Context {
  const SpriteSpec& spec;
  Canvas& canvas;
  int frame;
  double t;      // frame / frames: position in the animation cycle, 0 <= t < 1
  double ramp;   // frame / (frames - 1): 0 at the first frame, 1 at the last
  std::string motion;
  std::string arms;
  double facing;
};

bool MakePose(const Context& c, Pose& p, std::string& error) {
  const double w = c.canvas.width(), h = c.canvas.height();
  const double ground = h - 1;
  const double fh = std::max(8.0, std::min(h - 2, w * 2.2));  // figure height
  const double d = c.facing;
  const double cx = w / 2.0;
  p.facing = d;
  p.height = fh;
  p.headR = std::max(2.0, fh * 0.14);
  p.hip = {cx, ground - fh * 0.45};
  p.neck = {cx, ground - fh + 2.0 * p.headR};
  p.head = {cx, ground - fh + p.headR};
  p.feet[0] = {cx + d * fh * 0.12, ground};
  p.feet[1] = {cx - d * fh * 0.12, ground};
  p.hands[0] = {cx + d * fh * 0.18, p.neck.y + fh * 0.28};
  p.hands[1] = {cx - d * fh * 0.18, p.neck.y + fh * 0.28};
  const double s = std::sin(2 * kPi * c.t), half = std::sin(kPi * c.ramp);
  double rotate = 0;  // about the figure's middle
  auto squat = [&](double depth) {
    const double drop = depth * fh * 0.35;
    p.hip.y += drop;
    p.neck.y += drop;
    p.head.y += drop;
    p.hands[0].y += drop;
    p.hands[1].y += drop;
    p.feet[0].x += d * depth * fh * 0.1;
    p.feet[1].x -= d * depth * fh * 0.1;
  };
  const std::string& m = c.motion;
  if (m == "stand" || m == "none") {
    p.head.x += s;
    p.neck.x += s * 0.5;
    p.feet[0].x = cx + d * fh * 0.1;
    p.feet[1].x = cx - d * fh * 0.1;
  } else if (m == "walk") {
    p.feet[0].x = cx + d * (s * fh * 0.25 + 3);
    p.feet[1].x = cx - d * (s * fh * 0.25 + 3);
    p.feet[0].y -= std::max(0.0, -s) * fh * 0.1;
    p.feet[1].y -= std::max(0.0, s) * fh * 0.1;
    p.hands[0].x = cx - d * (s * fh * 0.2 + 2);
    p.hands[1].x = cx + d * (s * fh * 0.2 + 2);
  } else if (m == "squat") {
    squat(c.ramp);
  } else if (m == "land") {
    squat(half);
  } else if (m == "jump") {
    p.feet[0].y -= fh * 0.2 * half + 2;
    p.feet[1].y -= fh * 0.12 * half + 2;
    p.hands[0] = {cx + d * fh * 0.15, p.neck.y - fh * 0.15 * half};
    p.hands[1] = {cx - d * fh * 0.2, p.neck.y - fh * 0.1 * half};
  } else if (m == "punch" || m == "throw" || m == "lowpunch") {
    if (m == "lowpunch") squat(0.6);
    const double reach = m == "throw" ? c.ramp : half;
    p.hands[0] = {cx + d * (fh * 0.12 + reach * fh * 0.38), p.neck.y + fh * 0.05};
    p.hands[1].x = cx - d * fh * 0.1;
  } else if (m == "kick") {
    p.feet[0] = {cx + d * (fh * 0.1 + half * fh * 0.4), ground - half * fh * 0.3};
  } else if (m == "highkick") {
    p.feet[0] = {cx + d * (fh * 0.1 + half * fh * 0.35), ground - half * fh * 0.7};
  } else if (m == "stomp") {
    squat(0.3 * half);
    p.hands[0] = {cx + d * fh * 0.1, ground - fh * 0.1 * (1 - half)};
  } else if (m == "flip" || m == "spin") {
    rotate = -d * 2 * kPi * c.t;
    if (m == "spin") {
      p.hands[0] = {cx + d * fh * 0.35, p.neck.y};
      p.hands[1] = {cx - d * fh * 0.35, p.neck.y};
    }
  } else if (m == "hurt") {
    rotate = -d * 0.45 * half;
  } else if (m == "die") {
    rotate = -d * (kPi / 2) * c.ramp;
    squat(0.3 * c.ramp);
  } else if (m == "ledge") {
    rotate = d * 0.3 * s;
    p.hands[0] = {cx + d * fh * 0.3, p.neck.y - fh * 0.1 * s};
    p.hands[1] = {cx - d * fh * 0.3, p.neck.y + fh * 0.1 * s};
  } else if (m == "swim") {
    rotate = d * 1.3;
    p.feet[0].x += s * fh * 0.1;
    p.feet[1].x -= s * fh * 0.1;
  } else if (m == "climb") {
    p.hands[0] = {cx + fh * 0.1, p.neck.y - fh * 0.15 - s * fh * 0.1};
    p.hands[1] = {cx - fh * 0.1, p.neck.y - fh * 0.15 + s * fh * 0.1};
    p.feet[0].y -= std::max(0.0, s) * fh * 0.12;
    p.feet[1].y -= std::max(0.0, -s) * fh * 0.12;
  } else if (m == "turn") {
    p.turnSquash = std::max(0.25, std::fabs(std::cos(kPi * c.ramp)));
    if (c.ramp >= 0.5) p.facing = -d;
  } else if (m == "lever") {
    const double a = -0.8 + 1.6 * c.ramp;
    p.hands[0] = {cx + d * fh * 0.3 * std::cos(a), p.neck.y + fh * 0.3 * std::sin(a)};
  } else if (m == "hang") {
    p.hands[0] = {cx + d * fh * 0.05, p.neck.y - fh * 0.25};
    p.hands[1] = {cx - d * fh * 0.05, p.neck.y - fh * 0.25};
    rotate = 0.35 * s;
  } else {
    error = "unknown motion '" + m + "' (stand walk squat land jump punch lowpunch throw kick highkick stomp flip spin hurt "
            "die ledge swim climb turn lever hang)";
    return false;
  }
  if (c.arms == "up") {
    p.hands[0] = {cx + d * fh * 0.12, p.neck.y - fh * 0.2};
    p.hands[1] = {cx - d * fh * 0.12, p.neck.y - fh * 0.2};
  } else if (!c.arms.empty() && c.arms != "auto") {
    error = "arms must be up or auto";
    return false;
  }
  if (rotate != 0) {
    const Point centre = {cx, (p.head.y + ground) / 2};
    for (Point* q : {&p.neck, &p.hip, &p.head, &p.feet[0], &p.feet[1], &p.hands[0], &p.hands[1]})
      *q = Rotate(*q, centre, rotate);
  }
  if (p.turnSquash != 1.0)
    for (Point* q : {&p.neck, &p.hip, &p.head, &p.feet[0], &p.feet[1], &p.hands[0], &p.hands[1]})
      q->x = cx + (q->x - cx) * p.turnSquash;
  return true;
}

bool PaintFigure(const Context& c, std::string& error) {
  Pose p;
  if (!MakePose(c, p, error)) return false;
  Canvas& k = c.canvas;
  const double limb = std::max(2.0, p.height / 10.0);
  const std::uint32_t body = c.spec.colour, dark = Shade(body, 0.55), light = Shade(body, 1.35);
  const std::uint32_t skin = 0xfff0c8a0u;
  k.Line(p.hip.x, p.hip.y, p.feet[1].x, p.feet[1].y - limb / 2, limb, dark);
  k.Line(p.neck.x, p.neck.y, p.hands[1].x, p.hands[1].y, limb * 0.8, dark);
  k.Line(p.hip.x, p.hip.y, p.neck.x, p.neck.y, limb * 1.6, body);
  k.Line(p.hip.x, p.hip.y, p.feet[0].x, p.feet[0].y - limb / 2, limb, light);
  k.Line(p.neck.x, p.neck.y, p.hands[0].x, p.hands[0].y, limb * 0.8, light);
  k.FillEllipse(p.head.x, p.head.y, p.headR, p.headR, skin);
  k.Outline(Shade(body, 0.3));
  // The eye and the nose show which way the figure looks.
  const double side = p.facing * p.turnSquash;
  const double eye = std::max(0.7, p.headR / 4);
  k.FillEllipse(p.head.x + side * p.headR * 0.4, p.head.y - p.headR * 0.2, eye, eye, kBlack);
  k.Set(static_cast<int>(std::floor(p.head.x + side * (p.headR + 0.5))), static_cast<int>(p.head.y), skin);
  return true;
}

bool PaintSword(const Context& c, std::string& error) {
  Pose p;
  if (!MakePose(c, p, error)) return false;
  const double len = c.canvas.height() * 0.45;
  const Point hand = p.hands[0];
  const double angle = std::atan2(hand.y - p.neck.y, hand.x - p.neck.x) - p.facing * 0.6;
  const Point tip = {hand.x + std::cos(angle) * len, hand.y + std::sin(angle) * len};
  c.canvas.Line(hand.x, hand.y, tip.x, tip.y, 2.5, c.spec.colour);
  const Point guard = {hand.x + std::cos(angle) * 3, hand.y + std::sin(angle) * 3};
  c.canvas.Line(guard.x - std::sin(angle) * 3, guard.y + std::cos(angle) * 3, guard.x + std::sin(angle) * 3,
                guard.y - std::cos(angle) * 3, 1.5, 0xff806020u);
  c.canvas.Outline(0xff404850u);
  return true;
}

void PaintHeart(Canvas& k, double level, std::uint32_t colour) {
  const double w = k.width(), h = k.height();
  Canvas shape(k.width(), k.height());
  shape.FillEllipse(w * 0.3, h * 0.35, w * 0.24, h * 0.24, kWhite);
  shape.FillEllipse(w * 0.7, h * 0.35, w * 0.24, h * 0.24, kWhite);
  shape.FillTriangle(w * 0.07, h * 0.45, w * 0.93, h * 0.45, w * 0.5, h * 0.95, kWhite);
  const int fillFrom = static_cast<int>(std::lround(h * (1.0 - level)));
  for (int y = 0; y < k.height(); ++y)
    for (int x = 0; x < k.width(); ++x)
      if (shape.At(x, y)) k.Set(x, y, y >= fillFrom ? colour : 0xff402020u);
  k.Outline(kBlack);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char ch : text)
    if (ch == '|')
      out.emplace_back();
    else
      out.back() += ch;
  return out;
}

void PaintCentredText(Canvas& k, const std::string& text, std::uint32_t colour, int scale, double centreY) {
  const std::vector<std::string> lines = SplitLines(text);
  const int lineH = (kGlyphHeight + 3) * scale;
  int y = static_cast<int>(centreY - lines.size() * lineH / 2.0);
  for (const std::string& l : lines) {
    DrawText(k, (k.width() - TextWidth(l, scale)) / 2, y, l, colour, scale);
    y += lineH;
  }
}

}  // namespace

const char* const* SpriteShapes() {
  static const char* const shapes[] = {"figure", "sword",   "mask",   "box",      "ellipse", "heart", "bar",
                                       "number", "glyphs",  "text",   "slide",    "cursor",  "star",  "tile",
                                       "backdrop", "diamond", "menu", nullptr};
  return shapes;
}

bool PaintSprite(const SpriteSpec& spec, const std::string& folder, vidrane::SpriteWriter& out, std::string& error) {
  const Options& o = spec.options;
  auto fail = [&](const std::string& message) {
    error = message;
    return false;
  };
  long long digits, scale, anchorX = 0, anchorY = 0;
  // A mask's opaque pixels are its collision shape: no frame number in it.
  if (!o.Int("digits", spec.shape == "mask" ? 0 : 1, 0, 1, digits, error) || !o.Int("scale", 1, 1, 16, scale, error)) return false;
  if (o.Has("anchor") && !ParsePair(o.Text("anchor"), ',', anchorX, anchorY)) return fail("anchor must be X,Y");
  const std::string facingText = o.Text("facing", "right");
  if (facingText != "left" && facingText != "right") return fail("facing must be left or right");
  const std::string motion = o.Text("motion", "stand");
  const std::string arms = o.Text("arms", "auto");
  const std::string text = o.Text("text");

  // Shape-specific values, read before drawing so that a bad option fails at once.
  long long emptyAt = 0, refillAt = 0, numberOffset = 0;
  std::string chars;
  long long rectX = 0, rectY = 0, rectW = spec.width, rectH = spec.height;
  long long shrink = 0, withSword = 0;
  std::vector<std::string> items;
  long long itemLeft = 0, itemTop = 0, itemRow = 0, itemW = spec.width, itemH = spec.height;
  if (spec.shape == "heart") {
    if (!o.Int("empty", spec.frames - 1, 0, spec.frames - 1, emptyAt, error) ||
        !o.Int("refill", spec.frames, 0, spec.frames, refillAt, error))
      return false;
    if (refillAt <= emptyAt && refillAt < spec.frames) return fail("refill must come after empty");
  } else if (spec.shape == "number") {
    if (!o.Int("offset", 0, 0, 100000, numberOffset, error)) return false;
  } else if (spec.shape == "glyphs") {
    chars = o.Text("chars");
    if (!chars.empty() && chars[0] == '@') {
      std::string bytes;
      if (!ReadTextFile(JoinPath(folder, chars.substr(1)), bytes, error)) return false;
      chars = DecodeLettersCode(bytes);
    }
    if (static_cast<int>(chars.size()) != spec.frames)
      return fail("the font has " + std::to_string(chars.size()) + " characters but " + std::to_string(spec.frames) +
                  " frames");
    for (char ch : chars)
      if (ch != ' ' && !HasGlyph(ch)) return fail(std::string("no glyph for the character '") + ch + "'");
  } else if (spec.shape == "mask") {
    if (o.Has("rect")) {
      const std::string r = o.Text("rect");
      long long a, b, w, h;
      const std::size_t mid = r.find(',', r.find(',') + 1);
      if (mid == std::string::npos || !ParsePair(r.substr(0, mid), ',', a, b) ||
          !ParsePair(r.substr(mid + 1), ',', w, h) || w < 1 || h < 1)
        return fail("rect must be X,Y,WIDTH,HEIGHT");
      rectX = a, rectY = b, rectW = w, rectH = h;
    }
  } else if (spec.shape == "ellipse") {
    if (!o.Int("shrink", 0, 0, 1, shrink, error)) return false;
  } else if (spec.shape == "figure") {
    if (!o.Int("sword", 0, 0, 1, withSword, error)) return false;
  } else if (spec.shape == "sword") {
  } else if (spec.shape == "menu") {
    // Menu items: frame 2i shows item i, frame 2i + 1 the same item lit; each item in its
    // own box (left, top + i * row), so that only its box is opaque. "-" is an empty item.
    const std::string all = o.Text("items");
    for (std::size_t at = 0;;) {
      const std::size_t bar = all.find('|', at);
      items.push_back(all.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    if (all.empty() || 2 * static_cast<int>(items.size()) != spec.frames)
      return fail("a menu sprite has two frames per item of items=A|B|...");
    if (!o.Int("left", 0, 0, spec.width - 1, itemLeft, error) || !o.Int("top", 0, 0, spec.height - 1, itemTop, error) ||
        !o.Int("row", 0, 0, spec.height, itemRow, error) ||
        !o.Int("boxw", spec.width - itemLeft, 1, spec.width - itemLeft, itemW, error) ||
        !o.Int("boxh", spec.height - itemTop, 1, spec.height - itemTop, itemH, error))
      return false;
    if (itemTop + itemRow * (static_cast<long long>(items.size()) - 1) + itemH > spec.height)
      return fail("the menu's items do not fit the frame");
  } else if (spec.shape == "box" || spec.shape == "bar" || spec.shape == "text" || spec.shape == "slide" ||
             spec.shape == "cursor" || spec.shape == "star" || spec.shape == "tile" || spec.shape == "backdrop" ||
             spec.shape == "diamond") {
  } else {
    std::string known;
    for (const char* const* s = SpriteShapes(); *s; ++s) known += std::string(known.empty() ? "" : " ") + *s;
    return fail("unknown shape '" + spec.shape + "' (" + known + ")");
  }

  const std::uint32_t colour = spec.colour;
  for (int f = 0; f < spec.frames; ++f) {
    Canvas k(spec.width, spec.height);
    Context c{spec, k, f, static_cast<double>(f) / spec.frames,
              spec.frames > 1 ? static_cast<double>(f) / (spec.frames - 1) : 0.0, motion, arms,
              facingText == "left" ? -1.0 : 1.0};
    const int w = spec.width, h = spec.height;
    bool wantDigits = digits != 0;
    if (spec.shape == "figure") {
      if (!PaintFigure(c, error)) return false;
      if (withSword) {
        const SpriteSpec swordSpec = [&] {
          SpriteSpec s = spec;
          s.colour = 0xffd8e0f0u;
          return s;
        }();
        const Context swordContext{swordSpec, k, c.frame, c.t, c.ramp, c.motion, c.arms, c.facing};
        if (!PaintSword(swordContext, error)) return false;
      }
    } else if (spec.shape == "sword") {
      if (!PaintSword(c, error)) return false;
    } else if (spec.shape == "mask") {
      k.FillRect(static_cast<int>(rectX), static_cast<int>(rectY), static_cast<int>(rectW), static_cast<int>(rectH),
                 colour);
    } else if (spec.shape == "box") {
      k.FillRect(0, 0, w, h, colour);
      k.Frame(0, 0, w, h, Shade(colour, 0.5));
      if (!text.empty()) PaintCentredText(k, text, kWhite, static_cast<int>(scale), h / 2.0);
    } else if (spec.shape == "ellipse") {
      const double f1 = shrink ? 1.0 - 0.8 * c.ramp : 1.0;
      k.FillEllipse(w / 2.0, h / 2.0, w / 2.0 * f1, h / 2.0 * f1, colour);
      wantDigits = wantDigits && h >= 7;
    } else if (spec.shape == "heart") {
      double level = 1.0;
      if (f <= emptyAt)
        level = emptyAt > 0 ? 1.0 - static_cast<double>(f) / emptyAt : 0.0;
      else if (f < refillAt)
        level = 0.0;
      else
        level = static_cast<double>(f - refillAt + 1) / (spec.frames - refillAt);
      PaintHeart(k, level, colour);
    } else if (spec.shape == "bar") {
      const int fill = spec.frames > 1 ? static_cast<int>(std::lround((w - 2) * c.ramp)) : w - 2;
      k.FillRect(0, 0, w, h, 0xff202020u);
      k.FillRect(1, 1, fill, h - 2, Mix(0xffd03020u, colour, c.ramp));
      k.Frame(0, 0, w, h, kWhite);
      wantDigits = false;
    } else if (spec.shape == "number") {
      const std::string n = std::to_string(f + numberOffset);
      DrawText(k, (w - TextWidth(n, static_cast<int>(scale))) / 2, (h - kGlyphHeight * static_cast<int>(scale)) / 2, n,
               colour, static_cast<int>(scale));
      k.Outline(kBlack);
      wantDigits = false;
    } else if (spec.shape == "glyphs") {
      DrawText(k, 0, (h - kGlyphHeight * static_cast<int>(scale)) / 2, std::string(1, chars[f]), colour,
               static_cast<int>(scale));
      k.Outline(kBlack);
      wantDigits = false;
    } else if (spec.shape == "text") {
      PaintCentredText(k, text, colour, static_cast<int>(scale), h / 2.0);
      k.Outline(kBlack);
    } else if (spec.shape == "slide") {
      for (int y = 0; y < h; ++y) k.FillRect(0, y, w, 1, Mix(colour, kBlack, 0.7 * y / h));
      const double x = w * (0.1 + 0.8 * c.ramp);
      k.FillEllipse(x, h * 0.8, h * 0.06, h * 0.06, kWhite);
      PaintCentredText(k, text, kWhite, static_cast<int>(scale), h * 0.4);
    } else if (spec.shape == "cursor") {
      const std::uint32_t pulse = Mix(colour, kWhite, 0.5 + 0.5 * std::sin(2 * kPi * c.t));
      k.FillTriangle(0, 0, 0, h * 0.9, w * 0.9, h * 0.6, pulse);
      k.Outline(kBlack);
      wantDigits = false;
    } else if (spec.shape == "star") {
      const double r = std::min(w, h) / 2.0 * (0.6 + 0.4 * std::sin(2 * kPi * c.t));
      const double a = 2 * kPi * c.t / 4;
      for (int ray = 0; ray < 4; ++ray) {
        const double ang = a + ray * kPi / 2;
        k.Line(w / 2.0, h / 2.0, w / 2.0 + std::cos(ang) * r, h / 2.0 + std::sin(ang) * r, 1.5, colour);
      }
      wantDigits = false;
    } else if (spec.shape == "tile") {
      k.FillRect(0, 0, w, h, Shade(colour, 0.7));
      for (int y = 4; y < h; y += 6)
        for (int x = ((y / 6) % 2) * 6; x < w; x += 12) k.FillRect(x, y, 6, 3, Shade(colour, 0.55));
      k.FillRect(0, 0, w, std::min(h, 4), Mix(colour, 0xff60e060u, 0.6));
      k.Frame(0, 0, w, h, Shade(colour, 0.4));
    } else if (spec.shape == "backdrop") {
      for (int y = 0; y < h; ++y) k.FillRect(0, y, w, 1, Mix(0xff90c8f0u, 0xfff0f0d0u, static_cast<double>(y) / h));
      for (int x = 0; x < w; ++x) {
        const double hill = h * (0.55 + 0.12 * std::sin(x * 2 * kPi / (w / 3.0)) + 0.05 * std::sin(x * 0.05));
        k.FillRect(x, static_cast<int>(hill), 1, h - static_cast<int>(hill), colour);
      }
      if (!text.empty()) PaintCentredText(k, text, Shade(colour, 0.5), static_cast<int>(scale), h * 0.2);
    } else if (spec.shape == "menu") {
      const std::string& item = items[static_cast<std::size_t>(f / 2)];
      const bool lit = f % 2 == 1;
      const int top = static_cast<int>(itemTop + itemRow * (f / 2));
      if (item != "-") {
        const int iw = static_cast<int>(itemW), ih = static_cast<int>(itemH);
        k.FillRect(static_cast<int>(itemLeft), top, iw, ih, lit ? colour : Shade(colour, 0.45));
        k.Frame(static_cast<int>(itemLeft), top, iw, ih, lit ? kWhite : Shade(colour, 0.8));
        const int sc = static_cast<int>(scale);
        DrawText(k, static_cast<int>(itemLeft) + (iw - TextWidth(item, sc)) / 2, top + (ih - kGlyphHeight * sc) / 2,
                 item, lit ? kWhite : Shade(colour, 1.6), sc);
      }
      wantDigits = false;
    } else if (spec.shape == "diamond") {
      const double r = 0.75 + 0.25 * std::sin(2 * kPi * c.t);
      k.FillTriangle(w / 2.0, h / 2.0 - h / 2.0 * r, w / 2.0 - w / 2.0 * r, h / 2.0, w / 2.0 + w / 2.0 * r, h / 2.0,
                     colour);
      k.FillTriangle(w / 2.0, h / 2.0 + h / 2.0 * r, w / 2.0 - w / 2.0 * r, h / 2.0, w / 2.0 + w / 2.0 * r, h / 2.0,
                     Shade(colour, 0.75));
      if (!text.empty()) PaintCentredText(k, text, kWhite, static_cast<int>(scale), h / 2.0);
    }
    if (wantDigits && w >= SmallNumberWidth(f) + 1 && h >= 8) DrawSmallNumber(k, 0, 0, f, 0xffffff60u);
    out.add_frame(w, h, -spec.hotX, -spec.hotY, k.pixels(), static_cast<int>(anchorX), static_cast<int>(anchorY));
  }
  for (const std::string& key : o.Unused()) return fail("unknown option '" + key + "' for the shape " + spec.shape);
  return true;
}

}  // namespace ztools
