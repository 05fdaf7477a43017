// LZHUF: the uncompressed size (4 bytes, little-endian), then LZSS items in an
// adaptive Huffman code over 314 symbols (literals, then match lengths), each
// match followed by its distance: the upper 6 bits through a fixed prefix code,
// the lower 6 bits as they are.
#include <array>
#include <cstring>

#include "bit_stream.h"
#include "classic_coder.h"
#include "lz_matcher.h"

using qelCodersInternal::BitReader;
using qelCodersInternal::BitWriter;
using qelCodersInternal::DecodeLzItems;
using qelCodersInternal::EncodeLzItems;

namespace {

using C = qelCCompressLZHUF;
constexpr int T = C::TABLESIZE;
constexpr int R = C::ROOTPOS;

// The fixed code of a distance's upper 6 bits: its length and its bits, left-aligned in a byte.
constexpr unsigned char p_len[64] = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
constexpr unsigned char p_code[64] = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// The decoding side of the same code, by the next 8 bits of input: the upper
// 6 bits it stands for and its length.
struct DecodeTables {
  std::array<unsigned char, 256> d_code{}, d_len{};
};
constexpr DecodeTables MakeDecodeTables() {
  DecodeTables t;
  for (int i = 0; i < 64; ++i) {
    const int span = 1 << (8 - p_len[i]);
    for (int k = 0; k < span; ++k) {
      t.d_code[p_code[i] + k] = static_cast<unsigned char>(i);
      t.d_len[p_code[i] + k] = p_len[i];
    }
  }
  return t;
}
constexpr DecodeTables kDecode = MakeDecodeTables();

// The adaptive tree: nodes sorted by frequency; son[n] >= T marks a leaf of
// symbol son[n] - T, else the children are son[n] and son[n] + 1; prnt[T + c]
// is the leaf of symbol c.
struct Tree {
  unsigned freq[T + 1];
  int prnt[T + C::N_CHAR];
  int son[T];

  Tree() {
    for (int i = 0; i < C::N_CHAR; ++i) {
      freq[i] = 1;
      son[i] = i + T;
      prnt[i + T] = i;
    }
    for (int i = 0, j = C::N_CHAR; j <= R; i += 2, ++j) {
      freq[j] = freq[i] + freq[i + 1];
      son[j] = i;
      prnt[i] = prnt[i + 1] = j;
    }
    freq[T] = 0xFFFF;  // a guard above every real frequency
    prnt[R] = 0;
  }

  // Halves the frequencies and builds the tree again.
  void Rebuild() {
    int j = 0;
    for (int i = 0; i < T; ++i) {
      if (son[i] >= T) {
        freq[j] = (freq[i] + 1) / 2;
        son[j] = son[i];
        ++j;
      }
    }
    for (int i = 0, n = C::N_CHAR; n < T; i += 2, ++n) {
      const unsigned f = freq[n] = freq[i] + freq[i + 1];
      int k = n - 1;
      while (f < freq[k]) --k;
      ++k;
      std::memmove(&freq[k + 1], &freq[k], (n - k) * sizeof freq[0]);
      freq[k] = f;
      std::memmove(&son[k + 1], &son[k], (n - k) * sizeof son[0]);
      son[k] = i;
    }
    for (int i = 0; i < T; ++i) {
      const int k = son[i];
      if (k >= T)
        prnt[k] = i;
      else
        prnt[k] = prnt[k + 1] = i;
    }
  }

  void Update(int symbol) {
    if (freq[R] == C::MAX_FREQ) Rebuild();
    int c = prnt[symbol + T];
    do {
      const unsigned k = ++freq[c];
      // Keep the order: swap with the last node of a lower frequency.
      int l = c + 1;
      if (k > freq[l]) {
        while (k > freq[++l]) {
        }
        --l;
        freq[c] = freq[l];
        freq[l] = k;
        const int i = son[c];
        prnt[i] = l;
        if (i < T) prnt[i + 1] = l;
        const int j = son[l];
        son[l] = i;
        prnt[j] = c;
        if (j < T) prnt[j + 1] = c;
        son[c] = j;
        c = l;
      }
    } while ((c = prnt[c]) != 0);
  }
};

}  // namespace

int qelCCompressLZHUF::Compress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                                DWORD dwInBufferSize, int) {
  if (!Begin(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize)) return -1;
  if (dwInBufferSize == 0) return 0;
  if (!PutSize(dwInBufferSize)) return -1;
  Tree tree;
  BitWriter bits([this](unsigned b) { return PutByte(static_cast<int>(b)) != 0; });
  auto encodeChar = [&](int c) {
    // The path from the root down to the leaf: an odd node is the second child.
    // Written bit by bit, so a code of any depth comes out whole.
    unsigned char path[T];
    int depth = 0;
    for (int k = tree.prnt[c + T]; k != R; k = tree.prnt[k]) path[depth++] = k & 1;
    while (depth > 0)
      if (!bits.Bit(path[--depth])) return false;
    tree.Update(c);
    return true;
  };
  auto encodePosition = [&](unsigned position) {
    const unsigned upper = position >> 6;
    return bits.Bits(p_len[upper], p_code[upper] >> (8 - p_len[upper])) &&
           bits.Bits(6, position & 0x3F);
  };
  bool ok = EncodeLzItems(
      MAXMATCH, [&] { return GetByte(); }, encodeChar, encodePosition);
  if (!ok || !bits.Flush()) return -1;
  return Written();
}

int qelCCompressLZHUF::Decompress(void* lpOutBuffer, DWORD dwOutBufferSize,
                                  const void* lpInBuffer, DWORD dwInBufferSize) {
  DWORD size = 0;
  if (const int go = BeginSized(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize, size); go <= 0)
    return go;
  Tree tree;
  BitReader bits([this] { return GetByte(); });
  auto decodeChar = [&]() {
    int c = tree.son[R];
    while (c < T) c = tree.son[c + bits.Bit()];
    c -= T;
    tree.Update(c);
    return c;
  };
  auto decodePosition = [&]() {
    unsigned i = bits.Bits(8);
    const unsigned upper = kDecode.d_code[i];
    for (int j = kDecode.d_len[i] - 2; j > 0; --j) i = (i << 1) + static_cast<unsigned>(bits.Bit());
    return static_cast<int>((upper << 6) | (i & 0x3F));
  };
  DecodeLzItems(size, MAXMATCH, decodeChar, decodePosition, [this](unsigned char c) { PutByte(c); });
  return Written();
}
