// Pixels of every format read into plain colours and written back from them.
#include <cstring>
#include <unordered_map>

#include "dib_internal.h"
#include "korvel_Memory.h"
#include "korvel_Tools.h"

namespace qelDibInternal {

namespace {

DWORD RgbOf(const RGBQUAD& q) { return DWORD{q.rgbRed} << 16 | DWORD{q.rgbGreen} << 8 | q.rgbBlue; }

// One channel through its mask, scaled to 0-255.
struct Channel {
  DWORD mask;
  int shift, bits;
  // RightmostBit gives 255 for an empty mask; the & 31 keeps the shift within a DWORD's range, and
  // Get answers 0 before using it.
  explicit Channel(DWORD m) : mask(m), shift(RightmostBit(m) & 31), bits(CountBits(m)) {}
  DWORD Get(DWORD px) const {
    if (!bits) return 0;
    const DWORD v = (px & mask) >> shift;
    // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full mask.
    const DWORD top = (bits >= 32) ? 0xFFFFFFFFu : ((1u << bits) - 1);
    // The largest value maps to 255 and the rest in proportion, rounded down: in a 5-bit channel
    // 31 gives 255 and 16 gives 131. The product is 64 bits wide because wide masks would overflow
    // 32.
    return static_cast<DWORD>(std::uint64_t{v} * 255 / top);
  }
};

// Run-length pixels into one index byte per pixel, bottom row first; what runs
// past a row or the picture is dropped.
void UnpackRunLength(const BITMAPINFOHEADER* h, std::vector<BYTE>& idx) {
  const LONG w = h->biWidth, hgt = h->biHeight;
  // Pixels that the runs skip or never reach keep index 0.
  idx.assign(static_cast<size_t>(w) * static_cast<size_t>(hgt), 0);
  const BYTE* d = Bits(h);
  const DWORD size = h->biSizeImage;
  const bool four = h->biCompression == BI_RLE4;
  LONG x = 0, y = 0;
  auto put = [&](BYTE v) {
    if (x >= 0 && x < w && y >= 0 && y < hgt) idx[static_cast<size_t>(y) * w + x] = v;
    // The position advances even when the pixel is dropped, so an overlong run does not wrap into
    // the next row.
    ++x;
  };
  DWORD pos = 0;
  while (pos + 1 < size && y < hgt) {
    const BYTE n = d[pos], v = d[pos + 1];
    pos += 2;
    if (n) {
      // An RLE4 run alternates the two halves of its byte, high first: 5 pixels of 0x12 are 1, 2,
      // 1, 2, 1.
      for (int i = 0; i < n; ++i) put(four ? static_cast<BYTE>(i & 1 ? v & 15 : v >> 4) : v);
      continue;
    }
    if (v == 0) {
      x = 0;
      ++y;
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      if (pos + 1 >= size) break;
      // The two bytes move the position right and up, since rows are counted from the bottom here.
      x += d[pos];
      y += d[pos + 1];
      pos += 2;
    } else {
      // Values from 3 up introduce that many literal pixels. RLE4 packs two in a byte, so 5 pixels
      // take 3 bytes.
      const DWORD bytes = four ? (v + 1u) / 2 : v;
      // Compared by subtraction, which can't wrap because pos is never above size at this point. A
      // cut-off literal run ends the decoding, and the pixels so far are kept.
      if (bytes > size - pos) break;
      for (int i = 0; i < v; ++i)
        put(four ? static_cast<BYTE>(i & 1 ? d[pos + i / 2] & 15 : d[pos + i / 2] >> 4) : d[pos + i]);
      // Literal data is padded to an even length, so 3 bytes advance by 4.
      pos += bytes + (bytes & 1);
    }
  }
}

// Picks the entry with the smallest squared distance over red, green and blue; on a tie the lower
// index stays. The cache holds answers for one table only and must start empty for another. At
// least one entry is needed for the result to be a real index.
BYTE Nearest(DWORD rgb, const RGBQUAD* table, DWORD count, std::unordered_map<DWORD, BYTE>& cache) {
  auto it = cache.find(rgb);
  if (it != cache.end()) return it->second;
  const int r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
  DWORD best = 0;
  long bestDist = -1;
  for (DWORD i = 0; i < count; ++i) {
    const long dr = r - table[i].rgbRed, dg = g - table[i].rgbGreen, db = b - table[i].rgbBlue;
    const long dist = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  cache.emplace(rgb, static_cast<BYTE>(best));
  return static_cast<BYTE>(best);
}

}  // namespace

bool DecodePixels(const BITMAPINFOHEADER* h, std::vector<DWORD>& rgb) {
  // These tests come first because the rest depends on them: positive dimensions for the
  // multiplication, a full header for finding the table and pixels.
  if (!h || CheckHeader(*h) || h->biSize != sizeof(BITMAPINFOHEADER)) {
    Refuse("not a bitmap this module can unpack");
    return false;
  }
  const std::uint64_t pixels = std::uint64_t(h->biWidth) * std::uint64_t(h->biHeight);
  // The limit is applied before the output is allocated, so a header alone can't demand a huge
  // buffer.
  if (pixels > kMaxPixels) {
    Refuse("the picture has more than " + std::to_string(kMaxPixels) + " pixels");
    return false;
  }
  // The block must hold what the header describes (a caller may have changed it).
  if (qelMemSize(const_cast<BITMAPINFOHEADER*>(h)) < h->biSize + TableBytes(*h) + ImageBytes(*h)) {
    Refuse("the bitmap's block is smaller than its header describes");
    return false;
  }
  const LONG w = h->biWidth, hgt = h->biHeight;
  rgb.assign(static_cast<size_t>(pixels), 0);
  const RGBQUAD* table = Colors(h);
  const DWORD count = NumColors(*h);
  // The table may be shorter than the depth allows; an index past its end reads as black and not
  // from the pixel bytes behind it.
  auto colorAt = [&](DWORD i) { return i < count ? RgbOf(table[i]) : 0u; };
  if (h->biCompression == BI_RLE8 || h->biCompression == BI_RLE4) {
    std::vector<BYTE> idx;
    UnpackRunLength(h, idx);
    for (LONG y = 0; y < hgt; ++y)
      for (LONG x = 0; x < w; ++x) rgb[size_t(hgt - 1 - y) * w + x] = colorAt(idx[size_t(y) * w + x]);
    return true;
  }
  // Plain 16-bit pixels are 5-5-5 with the top bit unused and plain 32-bit ones 8-8-8; masks
  // stored in the DIB replace either.
  DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (h->biBitCount == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  if (h->biCompression == BI_BITFIELDS) std::memcpy(masks, Masks(h), sizeof masks);
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  const std::uint64_t stride = RowBytes(w, h->biBitCount);
  const BYTE* bits = Bits(h);
  for (LONG y = 0; y < hgt; ++y) {
    const BYTE* row = bits + stride * static_cast<std::uint64_t>(y);
    // The first stored row is the picture's bottom one, so row y goes to output row hgt - 1 - y.
    DWORD* out = &rgb[size_t(hgt - 1 - y) * w];
    for (LONG x = 0; x < w; ++x) {
      switch (h->biBitCount) {
        // The leftmost pixel is in the highest bit: x = 10 reads byte 1, shifted right by 5.
        case 1: out[x] = colorAt(row[x / 8] >> (7 - x % 8) & 1); break;
        case 4: out[x] = colorAt(x & 1 ? row[x / 2] & 15 : row[x / 2] >> 4); break;
        case 8: out[x] = colorAt(row[x]); break;
        case 24: out[x] = DWORD{row[3 * x + 2]} << 16 | DWORD{row[3 * x + 1]} << 8 | row[3 * x]; break;
        default: {
          const BYTE* p = row + x * (h->biBitCount / 8);
          // Pixels are put together byte by byte, low byte first, so the row needs no alignment.
          // The top byte is widened before its shift to stay clear of the sign bit.
          const DWORD px = h->biBitCount == 16 ? DWORD(p[0] | p[1] << 8)
                                               : DWORD(p[0] | p[1] << 8 | p[2] << 16) | DWORD{p[3]} << 24;
          out[x] = red.Get(px) << 16 | green.Get(px) << 8 | blue.Get(px);
        }
      }
    }
  }
  return true;
}

std::vector<RGBQUAD> TargetTable(const BITMAPINFOHEADER* src, WORD wBitCount) {
  const DWORD room = 1u << wBitCount;
  // An indexed source whose table fits keeps its colours, so an 8-bit DIB naming 16 of them
  // reaches 4 bits without loss. Null means no source to borrow from.
  if (src && src->biBitCount <= 8 && NumColors(*src) <= room) {
    const RGBQUAD* t = Colors(src);
    return std::vector<RGBQUAD>(t, t + NumColors(*src));
  }
  if (wBitCount == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  if (wBitCount == 4) {
    std::vector<RGBQUAD> t;
    for (int i = 0; i < 16; ++i) {
      const BYTE on = (i & 8) ? 255 : 128;
      // Bits 1, 2 and 4 of the index switch on red, green and blue, and bit 8 makes them bright,
      // so 9 is full red and 3 is red and green at 128. Entries 7 and 8 are set by hand: the rule
      // would give middle grey and black instead of light and middle grey.
      if (i == 7) {
        t.push_back(RGBQUAD{192, 192, 192, 0});
        continue;
      }
      if (i == 8) {
        t.push_back(RGBQUAD{128, 128, 128, 0});
        continue;
      }
      t.push_back(RGBQUAD{static_cast<BYTE>(i & 4 ? on : 0), static_cast<BYTE>(i & 2 ? on : 0),
                          static_cast<BYTE>(i & 1 ? on : 0), 0});
    }
    return t;
  }
  plat::Palette universal;
  qelCreateUniversalPalette(&universal);
  std::vector<RGBQUAD> t(256);
  CreateRGBQUADFromPalette(t.data(), &universal);
  return t;
}

BITMAPINFOHEADER* EncodePixels(const std::vector<DWORD>& rgb, LONG w, LONG hgt, WORD wBitCount,
                               DWORD dwCompression, const RGBQUAD* table, DWORD count) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = w;
  h.biHeight = hgt;
  h.biPlanes = 1;
  h.biBitCount = wBitCount;
  h.biCompression = dwCompression;
  h.biClrUsed = wBitCount <= 8 ? count : 0;
  // The pixel count must match the dimensions, because the loops below index by them. An indexed
  // format without a table is refused, since Nearest would have nothing to choose from.
  if (CheckHeader(h) || rgb.size() != size_t(w) * size_t(hgt) || (wBitCount <= 8 && count == 0)) return nullptr;

  // Indexed pixels first, for the indexed and run-length formats.
  std::vector<BYTE> idx;
  if (wBitCount <= 8) {
    // One cache serves the whole picture, so each distinct colour is searched for once.
    std::unordered_map<DWORD, BYTE> cache;
    idx.resize(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) idx[i] = Nearest(rgb[i], table, count, cache);
  }
  std::vector<BYTE> packed;
  if (dwCompression == BI_RLE8 || dwCompression == BI_RLE4) {
    // Runs of one index, at most 255 pixels each; a line end after each row, the picture's end last.
    for (LONG y = hgt - 1; y >= 0; --y) {
      const BYTE* row = &idx[size_t(y) * w];
      for (LONG x = 0; x < w;) {
        LONG n = 1;
        while (x + n < w && n < 255 && row[x + n] == row[x]) ++n;
        packed.push_back(static_cast<BYTE>(n));
        // Both halves of an RLE4 byte hold the same index, which suits runs of odd and even length
        // alike. A row of 7, 7, 7, 2 in RLE8 becomes 3 7, 1 2, then the line end 0 0.
        packed.push_back(dwCompression == BI_RLE4 ? static_cast<BYTE>(row[x] << 4 | row[x]) : row[x]);
        x += n;
      }
      packed.push_back(0);
      packed.push_back(0);
    }
    packed.push_back(0);
    packed.push_back(1);
    // Has to be set before the block is sized, as this is the only record of how long the runs
    // are.
    h.biSizeImage = static_cast<DWORD>(packed.size());
  } else {
    h.biSizeImage = static_cast<DWORD>(ImageBytes(h));
  }
  BITMAPINFOHEADER* dib = AllocDIB(std::uint64_t{h.biSize} + TableBytes(h) + h.biSizeImage);
  if (!dib) return nullptr;
  *dib = h;
  // The header is already in the block at this point; Colors, Masks and Bits all work out their
  // places from it.
  if (wBitCount <= 8) std::memcpy(Colors(dib), table, count * sizeof(RGBQUAD));
  SetDefaultMasks(dib);
  BYTE* bits = Bits(dib);
  // Run-length data always holds at least its end marks, so an empty buffer means an uncompressed
  // format.
  if (!packed.empty()) {
    std::memcpy(bits, packed.data(), packed.size());
    return dib;
  }
  const std::uint64_t stride = RowBytes(w, wBitCount);
  for (LONG y = 0; y < hgt; ++y) {
    // Input rows run from the top, stored rows from the bottom; the stride includes the padding,
    // which stays zero.
    BYTE* row = bits + stride * std::uint64_t(hgt - 1 - y);
    const DWORD* in = &rgb[size_t(y) * w];
    const BYTE* ix = idx.empty() ? nullptr : &idx[size_t(y) * w];
    for (LONG x = 0; x < w; ++x) {
      const DWORD c = in[x], r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
      switch (wBitCount) {
        case 1: row[x / 8] |= static_cast<BYTE>((ix[x] & 1) << (7 - x % 8)); break;
        // The first pixel of a pair takes the high half. Both are ORed in, relying on the zeroed
        // block.
        case 4: row[x / 2] |= static_cast<BYTE>(x & 1 ? ix[x] & 15 : ix[x] << 4); break;
        case 8: row[x] = ix[x]; break;
        case 16:
          // The packing must agree with SetDefaultMasks: 5-6-5 with masks, 5-5-5 without. Red 255,
          // green 128, blue 0 gives 0xFC00 in the first and 0x7E00 in the second.
          PutLE(row + 2 * x, dwCompression == BI_BITFIELDS ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                                           : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3, 2);
          break;
        case 24: PutLE(row + 3 * x, c, 3); break;
        default: PutLE(row + 4 * x, c, 4); break;
      }
    }
  }
  return dib;
}

}  // namespace qelDibInternal
