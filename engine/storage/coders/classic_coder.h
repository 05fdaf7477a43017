// The classic buffer-to-buffer coders behind the compression registry, over one
// small base that reads and writes bytes within the caller's two buffers.
#pragma once
#include "korvel_Compress.h"

class qelCCompress {
 public:
  virtual ~qelCCompress() = default;
  // Both give the number of bytes written, or -1 as soon as the output would
  // overflow. nCompressionLevel is not used by these coders.
  virtual int Compress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                       DWORD dwInBufferSize, int nCompressionLevel) = 0;
  virtual int Decompress(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                         DWORD dwInBufferSize) = 0;

  // What GetByte gives at the end of the input: outside the byte range.
  static constexpr int kEnd = 0x400;

 protected:
  // Checks the buffers and sets the windows; false when the call cannot go on.
  bool Begin(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
             DWORD dwInBufferSize);
  int GetByte() { return m_pInBufPtr < m_pInBufEnd ? *m_pInBufPtr++ : kEnd; }
  int PutByte(int c) {
    if (m_pOutBufPtr >= m_pOutBufEnd) return 0;
    *m_pOutBufPtr++ = static_cast<BYTE>(c);
    return 1;
  }
  // The 4-byte little-endian size header of LZARI and LZHUF; a missing byte reads as 0.
  bool PutSize(DWORD dwSize);
  DWORD GetSize();
  // Begins a decoder of sized data: -1 (bad buffers, or the size does not fit the
  // output), 0 (nothing to produce) or 1 with the size read.
  int BeginSized(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer, DWORD dwInBufferSize,
                 DWORD& size);
  // Bytes written so far.
  int Written() const;

  const BYTE* m_pInBufPtr = nullptr;
  BYTE* m_pOutBufPtr = nullptr;
  const BYTE* m_pInBufEnd = nullptr;
  BYTE* m_pOutBufEnd = nullptr;

 private:
  BYTE* m_pOutBufStart = nullptr;
};

// LZSS: flag bytes over groups of eight literals or 12-bit ring references.
class qelCCompressLZSS : public qelCCompress {
 public:
  enum { RINGSIZE = 4096, MAXMATCH = 18, THRESHOLD = 2, NIL = RINGSIZE };
  int Compress(void*, DWORD, const void*, DWORD, int) override;
  int Decompress(void*, DWORD, const void*, DWORD) override;
};

// LZARI: size header, then LZSS items coded arithmetically.
class qelCCompressLZARI : public qelCCompress {
 public:
  enum { RINGSIZE = 4096, MAXMATCH = 60, THRESHOLD = 2 };
  enum : unsigned { M = 15, Q1 = 1u << M, Q2 = 2 * Q1, Q3 = 3 * Q1, Q4 = 4 * Q1, MAX_CUM = Q1 - 1 };
  enum { N_CHAR = 256 - THRESHOLD + MAXMATCH };
  int Compress(void*, DWORD, const void*, DWORD, int) override;
  int Decompress(void*, DWORD, const void*, DWORD) override;
};

// LZHUF: size header, then LZSS items in an adaptive Huffman code.
class qelCCompressLZHUF : public qelCCompress {
 public:
  enum { RINGSIZE = 4096, MAXMATCH = 60, THRESHOLD = 2 };
  enum { N_CHAR = 256 - THRESHOLD + MAXMATCH, TABLESIZE = N_CHAR * 2 - 1, ROOTPOS = TABLESIZE - 1 };
  enum : unsigned { MAX_FREQ = 0x8000 };
  int Compress(void*, DWORD, const void*, DWORD, int) override;
  int Decompress(void*, DWORD, const void*, DWORD) override;
};

// RLE8: bytes as they are; two equal bytes open a run continued by count bytes.
class qelCCompressRLE8 : public qelCCompress {
 public:
  int Compress(void*, DWORD, const void*, DWORD, int) override;
  int Decompress(void*, DWORD, const void*, DWORD) override;
};
