// LZSS: groups of a flag byte and up to eight items. A set flag bit is one
// literal byte; a clear one a reference of two bytes: ring position bits 0-7,
// then bits 8-11 in the high nibble and the length less 3 in the low one.
#include "classic_coder.h"
#include "lz_matcher.h"

using qelCodersInternal::LzMatcher;
using qelCodersInternal::LzRing;

int qelCCompressLZSS::Compress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                               DWORD dwInBufferSize, int) {
  if (!Begin(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize)) return -1;
  LzMatcher matcher(MAXMATCH);
  BYTE group[17];
  int used = 1;
  unsigned mask = 1;
  group[0] = 0;
  auto close = [&]() {
    for (int i = 0; i < used; ++i)
      if (!PutByte(group[i])) return false;
    group[0] = 0;
    used = 1;
    mask = 1;
    return true;
  };
  auto advance = [&]() {
    mask <<= 1;
    return mask != 0x100 || close();
  };
  bool ok = matcher.Run(
      [&] { return GetByte(); },
      [&](unsigned char c) {
        group[0] |= static_cast<BYTE>(mask);
        group[used++] = c;
        return advance();
      },
      [&](int length, int position, int) {
        group[used++] = static_cast<BYTE>(position);
        group[used++] = static_cast<BYTE>(((position >> 4) & 0xF0) | (length - (THRESHOLD + 1)));
        return advance();
      });
  if (ok && used > 1) ok = close();
  return ok ? Written() : -1;
}

int qelCCompressLZSS::Decompress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                                 DWORD dwInBufferSize) {
  if (!Begin(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize)) return -1;
  LzRing ring(MAXMATCH);
  auto emit = [&](int c) {
    ring.Push(static_cast<unsigned char>(c));
    return PutByte(c);
  };
  for (unsigned flags = 0;; flags >>= 1) {
    if ((flags & 0x100) == 0) {
      int c = GetByte();
      if (c == kEnd) break;
      flags = static_cast<unsigned>(c) | 0xFF00;
    }
    if (flags & 1) {
      int c = GetByte();
      if (c == kEnd) break;
      if (!emit(c)) return -1;
    } else {
      int lo = GetByte();
      int hi = GetByte();
      if (lo == kEnd || hi == kEnd) break;
      const int position = lo | ((hi & 0xF0) << 4);
      const int length = (hi & 0x0F) + THRESHOLD + 1;
      for (int k = 0; k < length; ++k)
        if (!emit(ring.At(position + k))) return -1;
    }
  }
  return Written();
}
