// Compression: one-shot buffer functions found by compression GUID, and the
// stream packer that drives one zlib stream through caller-given windows.
// Every stream is in the zlib format (RFC 1950 wrapper around deflate data).
#pragma once
#include "korvel_Base.h"
#include "platform/win_guid.h"

struct z_stream_s;

extern QEL_API const GUID qelGUID_CompressDeflate;  // b6e5e080-6e07-11d1-97dc-444553540000
extern QEL_API const GUID qelGUID_CompressLZSS;     // ce355d02-6539-11d1-97dc-444553540000
extern QEL_API const GUID qelGUID_CompressRLE8;     // ce355d03-6539-11d1-97dc-444553540000
extern QEL_API const GUID qelGUID_CompressNONE;     // ce355d04-6539-11d1-97dc-444553540000
extern QEL_API const GUID qelGUID_CompressLZARI;    // 8ed83183-66b2-11d1-97dc-444553540000
extern QEL_API const GUID qelGUID_CompressLZHUF;    // 629ac643-66d6-11d1-97dc-444553540000
extern QEL_API const GUID qelGUID_PackerDeflate;    // ce355d01-6539-11d1-97dc-444553540000

// Compression level indexes 0 to 5 (zlib levels 0, 1, 3, default, 8, 9).
constexpr int qelCompressLevelCount = 6;

// Results: the number of output bytes, or -1 when the output does not fit, the
// level index is outside 0 to 5 or the coder fails.
using qelCOMPRESSFUNCTION = int (*)(void* lpOutBuffer, DWORD dwOutBufferSize,
                                    const void* lpInBuffer, DWORD dwInBufferSize,
                                    int nCompressionLevel);
using qelDECOMPRESSFUNCTION = int (*)(void* lpOutBuffer, DWORD dwOutBufferSize,
                                      const void* lpInBuffer, DWORD dwInBufferSize);

QEL_API int qelCompressDeflate(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                               DWORD dwInBufferSize, int nCompressionLevel);
QEL_API int qelDecompressDeflate(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                                 DWORD dwInBufferSize);
QEL_API int qelCompressNONE(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                            DWORD dwInBufferSize, int nCompressionLevel);
QEL_API int qelDecompressNONE(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                              DWORD dwInBufferSize);

// The classic coders: LZSS (flag-byte groups over a 4096-byte ring), LZARI and
// LZHUF (a 4-byte little-endian size, then arithmetic or adaptive Huffman coded
// LZSS items) and RLE8 (bytes with counted runs). An empty input gives 0 and
// writes nothing; the level is not used.
QEL_API int qelCompressLZSS(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                            DWORD dwInBufferSize, int nCompressionLevel);
QEL_API int qelDecompressLZSS(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                              DWORD dwInBufferSize);
QEL_API int qelCompressLZARI(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                             DWORD dwInBufferSize, int nCompressionLevel);
QEL_API int qelDecompressLZARI(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                               DWORD dwInBufferSize);
QEL_API int qelCompressLZHUF(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                             DWORD dwInBufferSize, int nCompressionLevel);
QEL_API int qelDecompressLZHUF(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                               DWORD dwInBufferSize);
QEL_API int qelCompressRLE8(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                            DWORD dwInBufferSize, int nCompressionLevel);
QEL_API int qelDecompressRLE8(void* lpOutBuffer, DWORD dwOutBufferSize, const void* lpInBuffer,
                              DWORD dwInBufferSize);

// The function registered for the GUID (all 16 bytes compared), or null.
QEL_API qelCOMPRESSFUNCTION qelGetCompressFunction(const GUID* lpGuid);
QEL_API qelDECOMPRESSFUNCTION qelGetDecompressFunction(const GUID* lpGuid);

// One-shot zlib at a zlib level (not an index): 1 on success with the produced
// length stored back through lpdwDestLen, 0 on failure.
QEL_API int Zlib_Compress(void* lpDest, DWORD* lpdwDestLen, const void* lpSource,
                          DWORD dwSourceLen, int nZlibLevel);
QEL_API int Zlib_Decompress(void* lpDest, DWORD* lpdwDestLen, const void* lpSource,
                            DWORD dwSourceLen);

// Drives one zlib stream, compressing or decompressing, through an input and an
// output window that the caller sets in the public members between calls.
class QEL_API qelCPacker {
 public:
  enum { mode_COMPRESS = 1, mode_DECOMPRESS = 2 };
  enum {
    state_IDLE = 0,         // not started (no stream)
    state_WORKING = 1,      // working on input
    state_FINISHING = 2,    // no input given: finish the stream
    state_STREAM_END = 3,   // stream end reached in compression
    state_DONE = 4,         // finished and ended
    state_ERROR = 5,
    state_OUT_FULL = 6,     // output window full
    state_NEED_INPUT = 7,   // input used up
    state_STARTED = 8,      // stream just initialised
    state_FINISH_FULL = 9,  // output window full while finishing
  };
  // Process results.
  enum { result_DONE = 0, result_NEED_INPUT = -1, result_NEED_OUTPUT = -2, result_ERROR = -3 };
  // Reset's level argument that keeps the level.
  static constexpr int level_KEEP = -2;

  qelCPacker(int nMode, int nCompressionLevel);
  ~qelCPacker();
  qelCPacker(const qelCPacker&) = delete;
  qelCPacker& operator=(const qelCPacker&) = delete;

  // One step: 0 finished, -1 give more input, -2 give a new output window, -3 error
  // (the error stays until Reset).
  int Process();
  // Decompressing, once the caller has every byte it expects: reads on to the stream's
  // end, where zlib checks the stream's checksum, with no room for more output.
  // 0 the stream ends there whole (the packer is then finished), -1 give more input,
  // -3 the stream is damaged or holds more bytes than expected.
  int ProcessEnd();
  // Ends any stream and starts over in the mode at the level index (level_KEEP keeps it).
  // zlib's state is kept and reset when the mode and level stay: no allocation per stream.
  void Reset(int nMode, int nCompressionLevel);
  void Reset();

  z_stream_s* m_pStream;
  int m_nState;
  int m_nLevel;  // the zlib level
  int m_nMode;
  BYTE* m_lpOutPtr;
  DWORD m_dwOutSize;
  DWORD m_dwTotalOut;
  const BYTE* m_lpInPtr;
  DWORD m_dwInSize;
  DWORD m_dwTotalIn;

 private:
  int Run(int flush);
  void EndStream();
  bool m_fLive = false;  // zlib's state in m_pStream is set up (kept past a stream's end for Reset)
};
