// The LZSS family's match search: a 4096-byte ring of recent input with a binary
// search tree over the strings that start at each position, and the driver that
// walks the input and hands out literals and matches.
#pragma once
#include <cstdint>
#include <vector>

namespace qelCodersInternal {

class LzMatcher {
 public:
  static constexpr int kRing = 4096;
  static constexpr int kThreshold = 2;  // matches of this length or less go as literals

  // maxMatch: the longest match (18 or 60). The ring starts as spaces up to
  // kRing - maxMatch, where the first input byte goes.
  explicit LzMatcher(int maxMatch);

  // Encodes the input that `next` gives (a byte, or a value above 255 at its end).
  // literal(c) and match(length, ringPosition, distance) emit one item and return
  // false to stop at once (the output is full); Run then returns false too.
  // Among equally long matches the nearest one is given; distance = ring
  // distance back from the current position, 1 to kRing - 1.
  template <class Next, class Literal, class Match>
  bool Run(Next next, Literal literal, Match match);

 private:
  static constexpr int kNil = kRing;
  void InsertNode(int r);
  void DeleteNode(int p);

  const int m_maxMatch;
  std::vector<unsigned char> m_text;  // ring, plus a copy of its first maxMatch-1 bytes
  std::vector<int> m_lson, m_rson, m_dad;
  int m_matchLength = 0;
  int m_matchPosition = 0;
  int m_matchDistance = 0;
};

template <class Next, class Literal, class Match>
bool LzMatcher::Run(Next next, Literal literal, Match match) {
  const int F = m_maxMatch;
  int s = 0, r = kRing - F, len = 0;
  for (; len < F; ++len) {
    int c = next();
    if (c > 255) break;
    m_text[r + len] = static_cast<unsigned char>(c);
  }
  if (len == 0) return true;
  for (int i = 1; i <= F; ++i) InsertNode(r - i);
  InsertNode(r);
  do {
    if (m_matchLength > len) m_matchLength = len;
    if (m_matchLength <= kThreshold) {
      m_matchLength = 1;
      if (!literal(m_text[r])) return false;
    } else if (!match(m_matchLength, m_matchPosition, m_matchDistance)) {
      return false;
    }
    const int last = m_matchLength;
    int i = 0;
    for (; i < last; ++i) {
      int c = next();
      if (c > 255) break;
      DeleteNode(s);
      m_text[s] = static_cast<unsigned char>(c);
      if (s < F - 1) m_text[s + kRing] = static_cast<unsigned char>(c);
      s = (s + 1) & (kRing - 1);
      r = (r + 1) & (kRing - 1);
      InsertNode(r);
    }
    while (i++ < last) {
      DeleteNode(s);
      s = (s + 1) & (kRing - 1);
      r = (r + 1) & (kRing - 1);
      if (--len) InsertNode(r);
    }
  } while (len > 0);
  return true;
}

// The decoders' side: the same ring, filled as bytes are produced.
class LzRing {
 public:
  explicit LzRing(int maxMatch) : m_r(LzMatcher::kRing - maxMatch) {
    for (int i = 0; i < m_r; ++i) m_text[i] = ' ';
  }
  int Position() const { return m_r; }
  unsigned char At(int position) const { return m_text[position & (LzMatcher::kRing - 1)]; }
  void Push(unsigned char c) {
    m_text[m_r] = c;
    m_r = (m_r + 1) & (LzMatcher::kRing - 1);
  }

 private:
  int m_r;
  unsigned char m_text[LzMatcher::kRing] = {};
};

// LZARI and LZHUF code the same items: a character below 256 is a literal, one
// above a match of (character - 253) bytes followed by its distance less 1.
// encodeChar(c) and encodeDistance(d) return false when the output is full.
template <class Next, class Char, class Distance>
bool EncodeLzItems(int maxMatch, Next next, Char encodeChar, Distance encodeDistance) {
  LzMatcher matcher(maxMatch);
  return matcher.Run(
      next, [&](unsigned char c) { return encodeChar(c); },
      [&](int length, int, int distance) {
        return encodeChar(255 - LzMatcher::kThreshold + length) && encodeDistance(distance - 1);
      });
}

// Their decoders' loop: items until `size` bytes are out (a match that runs past
// it is cut), each byte handed to put(c).
template <class NextChar, class NextDistance, class Put>
void DecodeLzItems(std::uint32_t size, int maxMatch, NextChar nextChar, NextDistance nextDistance, Put put) {
  LzRing ring(maxMatch);
  std::uint32_t count = 0;
  auto emit = [&](unsigned char c) {
    ring.Push(c);
    put(c);
    ++count;
  };
  while (count < size) {
    const int c = nextChar();
    if (c < 256) {
      emit(static_cast<unsigned char>(c));
      continue;
    }
    const int from = ring.Position() - nextDistance() - 1;
    const int length = c - 255 + LzMatcher::kThreshold;
    for (int k = 0; k < length && count < size; ++k) emit(ring.At(from + k));
  }
}

}  // namespace qelCodersInternal
