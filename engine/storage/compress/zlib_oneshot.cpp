// One-shot deflate and inflate between two buffers.
#include <zlib.h>

#include <climits>

#include "deflate_level.h"
#include "korvel_Compress.h"

using qelCompressInternal::ZlibLevelOfIndex;

// Runs a whole buffer through zlib in a single call, in either direction. The Zlib_ functions take
// the output capacity through lpdwDestLen and replace it with the produced length on success,
// returning 1 or 0. The qel functions wrap them and turn that pair into a byte count or -1.
int Zlib_Compress(void* lpDest, DWORD* lpdwDestLen, const void* lpSource, DWORD dwSourceLen,
                  int nZlibLevel) {
  if (!lpdwDestLen) return 0;
  // Zeroed allocator fields make zlib use its own default allocation; they must be set before
  // deflateInit.
  z_stream stream{};
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(lpSource));
  stream.avail_in = dwSourceLen;
  stream.next_out = static_cast<Bytef*>(lpDest);
  stream.avail_out = *lpdwDestLen;
  if (deflateInit(&stream, nZlibLevel) != Z_OK) return 0;
  // With Z_FINISH anything but Z_STREAM_END means the output did not fit or the call failed; the
  // state is freed and the caller's length stays as it was.
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
    deflateEnd(&stream);
    return 0;
  }
  *lpdwDestLen = static_cast<DWORD>(stream.total_out);
  return deflateEnd(&stream) == Z_OK;
}

int Zlib_Decompress(void* lpDest, DWORD* lpdwDestLen, const void* lpSource, DWORD dwSourceLen) {
  if (!lpdwDestLen) return 0;
  z_stream stream{};
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(lpSource));
  stream.avail_in = dwSourceLen;
  stream.next_out = static_cast<Bytef*>(lpDest);
  stream.avail_out = *lpdwDestLen;
  if (inflateInit(&stream) != Z_OK) return 0;
  // Input that stops before the end of its stream fails here too, as does an output buffer that is
  // too small.
  if (inflate(&stream, Z_FINISH) != Z_STREAM_END) {
    inflateEnd(&stream);
    return 0;
  }
  *lpdwDestLen = static_cast<DWORD>(stream.total_out);
  return inflateEnd(&stream) == Z_OK;
}

namespace {
// Lengths beyond the int result are reported as failures rather than as negative counts.
int LengthResult(int ok, DWORD length) { return ok && length <= INT_MAX ? static_cast<int>(length) : -1; }
}  // namespace

int qelCompressDeflate(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                       DWORD dwInBufferSize, int nCompressionLevel) {
  if (nCompressionLevel < 0 || nCompressionLevel >= qelCompressLevelCount) return -1;
  DWORD length = dwOutBufferSize;
  // The index is translated first: index 3, for example, becomes -1, zlib's default level.
  int ok = Zlib_Compress(lpOutBuffer, &length, lpInBuffer, dwInBufferSize,
                         ZlibLevelOfIndex(nCompressionLevel));
  return LengthResult(ok, length);
}

int qelDecompressDeflate(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                         DWORD dwInBufferSize) {
  DWORD length = dwOutBufferSize;
  int ok = Zlib_Decompress(lpOutBuffer, &length, lpInBuffer, dwInBufferSize);
  return LengthResult(ok, length);
}
