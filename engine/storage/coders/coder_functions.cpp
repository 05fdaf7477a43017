// The registry's functions of the classic coders: each runs a coder of its kind.
#include "classic_coder.h"

namespace {

// Wraps the coder classes in plain functions, one compressing and one decompressing per coder.
// Each function names its class as the template argument, and the template creates a coder, runs
// it once and returns its result unchanged, including -1 for failure. Since the coder is local to
// the call, no window pointers carry over from one call to the next.
template <class Coder>
int CompressWith(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                 DWORD dwInBufferSize, int nCompressionLevel) {
  Coder coder;
  return coder.Compress(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize,
                        nCompressionLevel);
}

template <class Coder>
int DecompressWith(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                   DWORD dwInBufferSize) {
  Coder coder;
  return coder.Decompress(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize);
}

}  // namespace

// Output comes before input here and in the functions below; swapping two writable buffers would
// still compile.
int qelCompressLZSS(void* o, DWORD os, const void* i, DWORD is, int level) {
  return CompressWith<qelCCompressLZSS>(o, os, i, is, level);
}
int qelDecompressLZSS(void* o, DWORD os, const void* i, DWORD is) {
  return DecompressWith<qelCCompressLZSS>(o, os, i, is);
}
int qelCompressLZARI(void* o, DWORD os, const void* i, DWORD is, int level) {
  return CompressWith<qelCCompressLZARI>(o, os, i, is, level);
}
int qelDecompressLZARI(void* o, DWORD os, const void* i, DWORD is) {
  return DecompressWith<qelCCompressLZARI>(o, os, i, is);
}
int qelCompressLZHUF(void* o, DWORD os, const void* i, DWORD is, int level) {
  return CompressWith<qelCCompressLZHUF>(o, os, i, is, level);
}
int qelDecompressLZHUF(void* o, DWORD os, const void* i, DWORD is) {
  return DecompressWith<qelCCompressLZHUF>(o, os, i, is);
}
int qelCompressRLE8(void* o, DWORD os, const void* i, DWORD is, int level) {
  return CompressWith<qelCCompressRLE8>(o, os, i, is, level);
}
int qelDecompressRLE8(void* o, DWORD os, const void* i, DWORD is) {
  return DecompressWith<qelCCompressRLE8>(o, os, i, is);
}
