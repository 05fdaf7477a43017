// zsheet: lays chosen frames of sprite files out on one PNG picture, one row per
// sprite, each frame on a checkerboard (transparency) with its hot spot marked red and its
// number in the cell's top-left corner.
//
//   zsheet -o OUT.png [-s SCALE] [-d FOLDER] KEY[:FIRST-LAST]...
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform/png.h"
#include "tool_text.h"
#include "vidrane/sprite.h"

namespace {

// Holds a loaded sprite between the measuring pass and the drawing pass. The row owns its sprite
// through the pointer, so it can be moved into the vector. Both first and last are included,
// counted from 0.
struct Row {
  std::string key;
  std::unique_ptr<Sprite> sprite;
  int first = 0, last = 0;
};

// Margin on each side of the sprite's bounds, so a cell is 6 pixels wider and higher than they
// are.
constexpr int kPad = 3;
constexpr int kLabel = 11;  // label line above each row

int Usage() {
  std::fprintf(stderr, "usage: zsheet -o OUT.png [-s SCALE] [-d FOLDER] KEY[:FIRST-LAST]...\n");
  return 2;
}

// Puts one sprite pixel over what the sheet already holds: alpha 0 keeps the checkerboard, 255
// replaces it, and anything between is mixed by a / 255, for example about 0.5 for 128. Both
// colours go into the mix with full alpha, since the weight already carries the transparency.
void PutPixel(ztools::Canvas& c, int x, int y, std::uint32_t p) {
  const unsigned a = p >> 24;
  if (a == 0) return;
  if (a == 255) {
    c.Set(x, y, p);
    return;
  }
  c.Set(x, y, ztools::Mix(c.At(x, y) | 0xff000000u, p | 0xff000000u, a / 255.0));
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, folder;
  long long scale = 2;
  std::vector<std::string> keys;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasNext = i + 1 < argc;
    if (a == "-o" && hasNext)
      out = argv[++i];
    else if (a == "-d" && hasNext)
      folder = argv[++i];
    else if (a == "-s" && hasNext) {
      if (!ztools::ParseInt(argv[++i], scale) || scale < 1 || scale > 8) return Usage();
    } else if (a[0] == '-')
      return Usage();
    else
      keys.push_back(a);
  }
  if (out.empty() || keys.empty()) return Usage();

  std::vector<Row> rows;
  int sheetW = 1, sheetH = 0;
  for (const std::string& arg : keys) {
    Row r;
    const std::size_t colon = arg.find(':');
    // Without a colon, find gives npos and substr takes the whole argument as the key.
    r.key = arg.substr(0, colon);
    r.sprite = std::make_unique<Sprite>();
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Read here, so that the folder's path does not count against the sprite name's length.
    if (!ztools::ReadFileBytes(ztools::JoinPath(folder, r.key + ".spr"), bytes, error)) {
      std::fprintf(stderr, "zsheet: %s\n", error.c_str());
      return 1;
    }
    if (!r.sprite->load_bytes(r.key.c_str(), bytes.data(), bytes.size())) {
      std::fprintf(stderr, "zsheet: %s\n", r.sprite->error());
      return 1;
    }
    // All frames are the default; a range after the colon narrows it. One frame is still written
    // as a pair, such as "3-3".
    r.last = r.sprite->phases - 1;
    if (colon != std::string::npos) {
      long long a, b;
      if (!ztools::ParsePair(arg.substr(colon + 1), '-', a, b) || a < 0 || b < a || b >= r.sprite->phases) {
        std::fprintf(stderr, "zsheet: %s: frames must be FIRST-LAST within 0-%d\n", arg.c_str(), r.sprite->phases - 1);
        return 1;
      }
      r.first = static_cast<int>(a);
      r.last = static_cast<int>(b);
    }
    const Sprite& s = *r.sprite;
    // The cell comes from the bounds of the whole sprite, not of one frame, so all cells in a row
    // are equal. Bounds from -8 to 8 give 16 + 6 = 22 pixels.
    const int cellW = s.right - s.left + 2 * kPad, cellH = s.bottom - s.top + 2 * kPad;
    const std::string label = r.key + " (" + std::to_string(s.phases) + ")";
    // The sheet is as wide as its widest row of cells or label, and as high as all rows together.
    // The drawing pass must advance y by the same amounts.
    sheetW = std::max({sheetW, cellW * (r.last - r.first + 1), ztools::TextWidth(label, 1) + 4});
    sheetH += kLabel + cellH;
    rows.push_back(std::move(r));
  }
  // The limit is 67108864 pixels after enlarging, so at scale 2 the plain sheet may have 16777216.
  // The cast comes first so that the product is computed in 64 bits.
  if (static_cast<long long>(sheetW) * sheetH * scale * scale > 64ll << 20) {
    std::fprintf(stderr, "zsheet: the sheet would be too large; choose fewer frames\n");
    return 1;
  }

  ztools::Canvas sheet(sheetW, sheetH, 0xff303040u);
  int y = 0;
  for (const Row& r : rows) {
    const Sprite& s = *r.sprite;
    ztools::DrawText(sheet, 2, y + 2, r.key + " (" + std::to_string(s.phases) + ")", ztools::kWhite);
    y += kLabel;
    const int cellW = s.right - s.left + 2 * kPad, cellH = s.bottom - s.top + 2 * kPad;
    for (int f = r.first; f <= r.last; ++f) {
      const int x0 = (f - r.first) * cellW;
      // The checkerboard, in squares of 4 pixels, has to be there before the frame, because
      // PutPixel mixes with what lies below.
      for (int j = 0; j < cellH; ++j)
        for (int i = 0; i < cellW; ++i)
          sheet.Set(x0 + i, y + j, ((i / 4 + j / 4) % 2) ? 0xffc8c8c8u : 0xff989898u);
      sheet.Frame(x0, y, cellW, cellH, 0xff303040u);
      const Frame& fr = s.frame[f];
      // Frame offsets are relative to the hot spot. Subtracting the sprite's own left and top
      // keeps frames aligned with each other: with s.left -10 and fr.left -6, the first column
      // lands at x0 + 3 + 4.
      for (int j = 0; j < fr.height; ++j)
        for (int i = 0; i < fr.width; ++i)
          PutPixel(sheet, x0 + kPad + fr.left - s.left + i, y + kPad + fr.top - s.top + j, fr.pixels[j * fr.width + i]);
      // Drawn after the frame, so that the sprite's pixels don't cover the mark.
      sheet.Set(x0 + kPad - s.left, y + kPad - s.top, 0xffff0000u);
      ztools::DrawSmallNumber(sheet, x0 + 1, y + 1, f, 0xffffff60u);
    }
    y += cellH;
  }

  // Everything is drawn at single size and enlarged once here, labels and numbers included.
  ztools::Canvas big(sheetW * static_cast<int>(scale), sheetH * static_cast<int>(scale));
  big.Blit(sheet, 0, 0, static_cast<int>(scale));
  if (!plat::SavePng(out, big.pixels().data(), big.width(), big.height())) {
    std::fprintf(stderr, "zsheet: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
