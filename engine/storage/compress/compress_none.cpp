// The plain copy "coder".
#include <climits>
#include <cstring>

#include "korvel_Compress.h"

namespace {
// Copies the input unchanged for both directions and returns its length, or -1 when it does not
// fit the output or the int result.
int Copy(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer, DWORD dwInBufferSize) {
  if (dwInBufferSize > dwOutBufferSize || dwInBufferSize > INT_MAX) return -1;
  // An empty input may come with null pointers, which memcpy does not allow even for zero bytes.
  if (dwInBufferSize) std::memcpy(lpOutBuffer, lpInBuffer, dwInBufferSize);
  return static_cast<int>(dwInBufferSize);
}
}  // namespace

int qelCompressNONE(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                    DWORD dwInBufferSize, int) {
  return Copy(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize);
}

int qelDecompressNONE(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                      DWORD dwInBufferSize) {
  return Copy(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize);
}
