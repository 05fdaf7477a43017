// LZARI: the uncompressed size (4 bytes, little-endian), then LZSS items coded
// arithmetically with 15-bit precision: literals and match lengths through one
// adaptive model of 314 symbols, match distances through a fixed model that
// favours near positions.
#include <cstdint>
#include <vector>

#include "bit_stream.h"
#include "classic_coder.h"
#include "lz_matcher.h"

using qelCodersInternal::BitReader;
using qelCodersInternal::BitWriter;
using qelCodersInternal::DecodeLzItems;
using qelCodersInternal::EncodeLzItems;

namespace {

using C = qelCCompressLZARI;
// Packs a buffer by narrowing one interval item after item, and unpacks it by retracing the same
// narrowing. EncodeLzItems and DecodeLzItems drive the work through callbacks that look up
// cumulative frequencies in a Model, narrow an Interval and renormalise it, which moves bits out
// or in. Both sides must start from the same fresh Model and update it after each character, or
// their tables drift apart and the rest decodes wrongly.
constexpr int kRing = C::RINGSIZE;

// Symbol 1 .. N_CHAR stands for one character (0-255 literal, 256 up a length);
// cumulative frequencies fall from sym_cum[0], the total, to sym_cum[N_CHAR] = 0.
struct Model {
  int charToSym[C::N_CHAR];
  int symToChar[C::N_CHAR + 1];
  unsigned symFreq[C::N_CHAR + 1];
  unsigned symCum[C::N_CHAR + 1];
  std::vector<unsigned> positionCum = std::vector<unsigned>(kRing + 1);

  Model() {
    symCum[C::N_CHAR] = 0;
    for (int sym = C::N_CHAR; sym >= 1; --sym) {
      const int ch = sym - 1;
      charToSym[ch] = sym;
      symToChar[sym] = ch;
      symFreq[sym] = 1;
      // Symbol s owns the values from symCum[s] up to symCum[s - 1] - 1: at the start the first
      // symbol owns 313 and the last owns 0.
      symCum[sym - 1] = symCum[sym] + symFreq[sym];
    }
    // No real symbol has frequency 0, so this entry stops the backward scan in Update at symbol 1.
    symFreq[0] = 0;
    positionCum[kRing] = 0;
    for (int i = kRing; i >= 1; --i)
      positionCum[i - 1] = positionCum[i] + 10000 / static_cast<unsigned>(i + 200);
  }

  void Update(int sym) {
    if (symCum[0] >= C::MAX_CUM) {
      unsigned c = 0;
      for (int i = C::N_CHAR; i > 0; --i) {
        symCum[i] = c;
        // Rounding up keeps a frequency of 1 at 1, so no symbol loses its range and becomes
        // impossible to code.
        c += (symFreq[i] = (symFreq[i] + 1) >> 1);
      }
      symCum[0] = c;
    }
    // Frequencies must stay in descending order, so the symbol trades places with the first of its
    // equals before it grows. With frequencies 4, 2, 2, 2 and sym 4, i stops at 2, the characters
    // of 2 and 4 swap, and the frequencies become 4, 3, 2, 2.
    int i = sym;
    while (symFreq[i] == symFreq[i - 1]) --i;
    if (i < sym) {
      const int chI = symToChar[i], chSym = symToChar[sym];
      symToChar[i] = chSym;
      symToChar[sym] = chI;
      charToSym[chI] = sym;
      charToSym[chSym] = i;
    }
    ++symFreq[i];
    while (--i >= 0) ++symCum[i];
  }

  // Binary search for the smallest i with symCum[i] <= x; an x at or above the total ends at
  // symbol 1.
  int SymbolOf(unsigned x) const {
    int i = 1, j = C::N_CHAR;
    while (i < j) {
      const int k = (i + j) / 2;
      if (symCum[k] > x)
        i = k + 1;
      else
        j = k;
    }
    return i;
  }

  int PositionOf(unsigned x) const {
    int i = 1, j = kRing;
    while (i < j) {
      const int k = (i + j) / 2;
      if (positionCum[k] > x)
        i = k + 1;
      else
        j = k;
    }
    return i - 1;
  }
};

// The interval [low, high) narrows to the coded value; 64-bit products keep
// every step exact.
struct Interval {
  std::uint64_t low = 0, high = C::Q4;
  void Narrow(unsigned cumHigh, unsigned cumLow, unsigned total) {
    const std::uint64_t range = high - low;
    // Both ends come from the old low, so high is set before low moves: [100, 200) with 3, 1 and 4
    // becomes [125, 175).
    high = low + range * cumHigh / total;
    low += range * cumLow / total;
  }
};

}  // namespace

int qelCCompressLZARI::Compress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                                DWORD dwInBufferSize, int) {
  if (!Begin(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize)) return -1;
  if (dwInBufferSize == 0) return 0;
  if (!PutSize(dwInBufferSize)) return -1;
  Model model;
  Interval iv;
  int shifts = 0;
  BitWriter bits([this](unsigned b) { return PutByte(static_cast<int>(b)) != 0; });
  auto output = [&](int bit) {
    if (!bits.Bit(bit)) return false;
    // Held-back bits are the opposite of the bit that settles them: with shifts at 2, a 0 goes out
    // as 011.
    for (; shifts > 0; --shifts)
      if (!bits.Bit(!bit)) return false;
    return true;
  };
  auto renormalise = [&]() {
    for (;;) {
      if (iv.high <= Q2) {
        if (!output(0)) return false;
      } else if (iv.low >= Q2) {
        if (!output(1)) return false;
        iv.low -= Q2;
        iv.high -= Q2;
      } else if (iv.low >= Q1 && iv.high <= Q3) {
        ++shifts;
        iv.low -= Q1;
        iv.high -= Q1;
      } else {
        return true;
      }
      iv.low += iv.low;
      iv.high += iv.high;
    }
  };
  auto encodeChar = [&](int ch) {
    const int sym = model.charToSym[ch];
    iv.Narrow(model.symCum[sym - 1], model.symCum[sym], model.symCum[0]);
    if (!renormalise()) return false;
    model.Update(sym);
    return true;
  };
  auto encodePosition = [&](int position) {
    iv.Narrow(model.positionCum[position], model.positionCum[position + 1], model.positionCum[0]);
    return renormalise();
  };
  bool ok = EncodeLzItems(
      MAXMATCH, [&] { return GetByte(); }, encodeChar, encodePosition);
  if (!ok) return -1;
  // One more held-back bit makes the ending name a quarter that lies inside the interval: with
  // none pending before, 01 if low is below Q1, else 10.
  ++shifts;
  if (!output(iv.low < Q1 ? 0 : 1) || !bits.Flush()) return -1;
  return Written();
}

int qelCCompressLZARI::Decompress(void* lpOutBuffer, DWORD dwOutBufferSize,
                                  const void* lpInBuffer, DWORD dwInBufferSize) {
  DWORD size = 0;
  if (const int go = BeginSized(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize, size); go <= 0)
    return go;
  Model model;
  Interval iv;
  BitReader bits([this] { return GetByte(); });
  std::uint64_t value = bits.Bits(M + 2);
  auto renormalise = [&]() {
    for (;;) {
      if (iv.low >= Q2) {
        value -= Q2;
        iv.low -= Q2;
        iv.high -= Q2;
      } else if (iv.low >= Q1 && iv.high <= Q3) {
        value -= Q1;
        iv.low -= Q1;
        iv.high -= Q1;
      } else if (iv.high > Q2) {
        return;
      }
      iv.low += iv.low;
      iv.high += iv.high;
      value = 2 * value + static_cast<unsigned>(bits.Bit());
    }
  };
  // The scaled place of the value in the interval; garbage input gives any
  // number here, which the searches clamp to a valid symbol.
  auto scaled = [&](unsigned total) {
    // The +1 and -1 undo the rounding down in Narrow: 74 into a range of 100 with a total of 4
    // gives 2, whose slice is 50 to 74.
    return static_cast<unsigned>(((value - iv.low + 1) * total - 1) / (iv.high - iv.low));
  };
  auto nextChar = [&]() {
    const int sym = model.SymbolOf(scaled(model.symCum[0]));
    iv.Narrow(model.symCum[sym - 1], model.symCum[sym], model.symCum[0]);
    renormalise();
    // Read before Update, which may hand this symbol to another character.
    const int c = model.symToChar[sym];
    model.Update(sym);
    return c;
  };
  auto nextDistance = [&]() {
    const int position = model.PositionOf(scaled(model.positionCum[0]));
    iv.Narrow(model.positionCum[position], model.positionCum[position + 1], model.positionCum[0]);
    renormalise();
    return position;
  };
  DecodeLzItems(size, MAXMATCH, nextChar, nextDistance, [this](unsigned char c) { PutByte(c); });
  return Written();
}
