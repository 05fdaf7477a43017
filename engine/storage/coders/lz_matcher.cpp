// The binary search tree of the LZSS family: each ring position's string is a
// node; inserting the current position finds the longest earlier match.
#include "lz_matcher.h"

namespace qelCodersInternal {

LzMatcher::LzMatcher(int maxMatch)
    : m_maxMatch(maxMatch),
      m_text(kRing + maxMatch - 1, 0),
      m_lson(kRing + 1, kNil),
      m_rson(kRing + 257, kNil),
      m_dad(kRing + 1, kNil) {
  for (int i = 0; i < kRing - maxMatch; ++i) m_text[i] = ' ';
}

void LzMatcher::InsertNode(int r) {
  const unsigned char* key = &m_text[r];
  int cmp = 1;
  int p = kRing + 1 + key[0];  // one tree root per first byte
  m_rson[r] = m_lson[r] = kNil;
  m_matchLength = 0;
  for (;;) {
    if (cmp >= 0) {
      if (m_rson[p] == kNil) {
        m_rson[p] = r;
        m_dad[r] = p;
        return;
      }
      p = m_rson[p];
    } else {
      if (m_lson[p] == kNil) {
        m_lson[p] = r;
        m_dad[r] = p;
        return;
      }
      p = m_lson[p];
    }
    int i = 1;
    for (; i < m_maxMatch; ++i)
      if ((cmp = key[i] - m_text[p + i]) != 0) break;
    const int distance = (r - p) & (kRing - 1);
    if (i > m_matchLength || (i == m_matchLength && distance < m_matchDistance)) {
      m_matchPosition = p;
      m_matchDistance = distance;
      m_matchLength = i;
      if (i >= m_maxMatch) break;
    }
  }
  // A full-length match: the new node takes the old one's place in the tree.
  m_dad[r] = m_dad[p];
  m_lson[r] = m_lson[p];
  m_rson[r] = m_rson[p];
  m_dad[m_lson[p]] = r;
  m_dad[m_rson[p]] = r;
  if (m_rson[m_dad[p]] == p)
    m_rson[m_dad[p]] = r;
  else
    m_lson[m_dad[p]] = r;
  m_dad[p] = kNil;
}

void LzMatcher::DeleteNode(int p) {
  if (m_dad[p] == kNil) return;
  int q;
  if (m_rson[p] == kNil) {
    q = m_lson[p];
  } else if (m_lson[p] == kNil) {
    q = m_rson[p];
  } else {
    q = m_lson[p];
    if (m_rson[q] != kNil) {
      do q = m_rson[q];
      while (m_rson[q] != kNil);
      m_rson[m_dad[q]] = m_lson[q];
      m_dad[m_lson[q]] = m_dad[q];
      m_lson[q] = m_lson[p];
      m_dad[m_lson[p]] = q;
    }
    m_rson[q] = m_rson[p];
    m_dad[m_rson[p]] = q;
  }
  m_dad[q] = m_dad[p];
  if (m_rson[m_dad[p]] == p)
    m_rson[m_dad[p]] = q;
  else
    m_lson[m_dad[p]] = q;
  m_dad[p] = kNil;
}

}  // namespace qelCodersInternal
