// RLE8: every byte as it is, except that two equal bytes in a row open a run,
// continued by count bytes that each add that many copies; a count of 255
// is followed by another, any smaller count ends the run.
#include "classic_coder.h"

int qelCCompressRLE8::Compress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                               DWORD dwInBufferSize, int) {
  if (!Begin(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize)) return -1;
  int c = GetByte();
  while (c != kEnd) {
    DWORD length = 1;
    int next;
    while ((next = GetByte()) == c) ++length;
    if (!PutByte(c)) return -1;
    if (length >= 2) {
      if (!PutByte(c)) return -1;
      DWORD left = length - 2;
      for (; left >= 255; left -= 255)
        if (!PutByte(255)) return -1;
      if (!PutByte(static_cast<int>(left))) return -1;
    }
    c = next;
  }
  return Written();
}

int qelCCompressRLE8::Decompress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                                 DWORD dwInBufferSize) {
  if (!Begin(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize)) return -1;
  int previous = GetByte();
  if (previous == kEnd) return 0;
  if (!PutByte(previous)) return -1;
  for (int c; (c = GetByte()) != kEnd; previous = c) {
    if (!PutByte(c)) return -1;
    if (c != previous) continue;
    for (int count; (count = GetByte()) != kEnd;) {
      for (int k = 0; k < count; ++k)
        if (!PutByte(c)) return -1;
      if (count != 255) break;
    }
  }
  return Written();
}
