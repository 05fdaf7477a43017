// The coders' shared byte windows.
#include <climits>

#include "classic_coder.h"
#include "korvel_Diag.h"

// Gives the coders bounded windows over the caller's buffers. Begin has to succeed before any byte
// is read or written, because it sets the pointers that GetByte, PutByte and Written use. A null
// buffer is accepted only with size 0. BeginSized adds the size header for decoders and settles
// whether there is anything to decode.
bool qelCCompress::Begin(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                         DWORD dwInBufferSize) {
  qelCHECK(lpInBuffer != nullptr || dwInBufferSize == 0, "lpInBuffer");
  qelCHECK(lpOutBuffer != nullptr || dwOutBufferSize == 0, "lpOutBuffer");
  if ((!lpInBuffer && dwInBufferSize) || (!lpOutBuffer && dwOutBufferSize)) return false;
  m_pInBufPtr = static_cast<const BYTE*>(lpInBuffer);
  m_pInBufEnd = m_pInBufPtr + dwInBufferSize;
  m_pOutBufStart = m_pOutBufPtr = static_cast<BYTE*>(lpOutBuffer);
  // The result is an int: room beyond what it can count is never used.
  m_pOutBufEnd = m_pOutBufPtr + (dwOutBufferSize > INT_MAX ? INT_MAX : dwOutBufferSize);
  return true;
}

// The cast cannot overflow, since Begin limits the output window to INT_MAX bytes.
int qelCCompress::Written() const { return static_cast<int>(m_pOutBufPtr - m_pOutBufStart); }

bool qelCCompress::PutSize(DWORD dwSize) {
  for (int i = 0; i < 4; ++i)
    if (!PutByte(static_cast<BYTE>(dwSize >> (8 * i)))) return false;
  return true;
}

DWORD qelCCompress::GetSize() {
  DWORD size = 0;
  for (int i = 0; i < 4; ++i) {
    int c = GetByte();
    if (c != kEnd) size |= static_cast<DWORD>(c) << (8 * i);
  }
  return size;
}

int qelCCompress::BeginSized(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                             DWORD dwInBufferSize, DWORD& size) {
  size = 0;
  if (!Begin(lpOutBuffer, dwOutBufferSize, lpInBuffer, dwInBufferSize)) return -1;
  if (dwInBufferSize == 0) return 0;
  size = GetSize();
  // Checked before decoding starts, so a header that promises more than the output holds produces
  // no bytes.
  if (size > static_cast<DWORD>(m_pOutBufEnd - m_pOutBufPtr)) return -1;
  return size ? 1 : 0;
}
