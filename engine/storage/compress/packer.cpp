// The stream packer: one zlib stream driven step by step through caller-given windows.
#include <zlib.h>

#include <new>

#include "deflate_level.h"
#include "korvel_Compress.h"
#include "korvel_Diag.h"

using qelCompressInternal::ZlibLevelOfIndex;

namespace {
// zlib's own "no progress possible" report; Run turns it into this marker when
// nothing moved, since calling again with the same windows would loop for ever.
constexpr int kStuck = Z_STREAM_ERROR;
}  // namespace

qelCPacker::qelCPacker(int nMode, int nCompressionLevel)
    : m_pStream(nullptr),
      m_nState(state_IDLE),
      m_nLevel(0),
      m_nMode(nMode),
      m_lpOutPtr(nullptr),
      m_dwOutSize(0),
      m_dwTotalOut(0),
      m_lpInPtr(nullptr),
      m_dwInSize(0),
      m_dwTotalIn(0) {
  qelASSERT((nMode==mode_COMPRESS)||(nMode==mode_DECOMPRESS));
  qelASSERT(nCompressionLevel >= 0);
  qelCHECK(nCompressionLevel < qelCompressLevelCount, qelMsgOutOfRange);
  // An index without a level makes the stream's set-up fail, so Process reports -3.
  m_nLevel = ZlibLevelOfIndex(nCompressionLevel);
}

qelCPacker::~qelCPacker() { EndStream(); }

void qelCPacker::EndStream() {
  if (!m_pStream) return;
  if (m_fLive) {
    if (m_nMode == mode_COMPRESS)
      deflateEnd(m_pStream);
    else
      inflateEnd(m_pStream);
    m_fLive = false;
  }
  delete m_pStream;
  m_pStream = nullptr;
}

void qelCPacker::Reset(int nMode, int nCompressionLevel) {
  qelASSERT((nMode==mode_COMPRESS)||(nMode==mode_DECOMPRESS));
  int nLevel = m_nLevel;
  if (nCompressionLevel != level_KEEP) {
    qelASSERT(nCompressionLevel >= 0);
    qelCHECK(nCompressionLevel < qelCompressLevelCount, qelMsgOutOfRange);
    nLevel = ZlibLevelOfIndex(nCompressionLevel);
  }
  // The same kind of stream again: zlib's state and window are reset, not made anew.
  const bool fReuse = m_fLive && nMode == m_nMode && (nMode == mode_DECOMPRESS || nLevel == m_nLevel) &&
                      (nMode == mode_COMPRESS ? deflateReset(m_pStream) : inflateReset(m_pStream)) == Z_OK;
  if (!fReuse) EndStream();
  m_nMode = nMode;
  m_nLevel = nLevel;
  m_lpOutPtr = nullptr;
  m_dwOutSize = 0;
  m_dwTotalOut = 0;
  m_lpInPtr = nullptr;
  m_dwInSize = 0;
  m_dwTotalIn = 0;
  m_nState = state_IDLE;
}

void qelCPacker::Reset() { Reset(m_nMode, level_KEEP); }

// One zlib call. Z_BUF_ERROR after progress is only zlib saying "call again".
int qelCPacker::Run(int flush) {
  uLong inBefore = m_pStream->total_in;
  uLong outBefore = m_pStream->total_out;
  int rc = m_nMode == mode_COMPRESS ? deflate(m_pStream, flush) : inflate(m_pStream, flush);
  if (rc == Z_OK || rc == Z_STREAM_END) return rc;
  if (rc == Z_BUF_ERROR && (m_pStream->total_in != inBefore || m_pStream->total_out != outBefore))
    return Z_OK;
  return kStuck;
}

int qelCPacker::Process() {
  qelASSERT((m_nMode==mode_COMPRESS)||(m_nMode==mode_DECOMPRESS));
  qelCHECK_BASE(m_lpOutPtr || !m_dwOutSize, "m_lpOutPtr", qelMsgInvalidWritePointer);
  qelASSERT(m_nState != 4);
  if (m_nState == state_DONE) return result_ERROR;
  // An error stays until Reset.
  if (m_nState == state_ERROR) return result_ERROR;
  if (m_nMode != mode_COMPRESS && m_nMode != mode_DECOMPRESS) return result_ERROR;
  if (!m_lpOutPtr && m_dwOutSize) return result_ERROR;

  if (m_nState == state_IDLE && m_fLive) {
    m_nState = state_STARTED;
  } else if (m_nState == state_IDLE) {
    qelASSERT(m_pStream==0);
    if (!m_pStream) {
      // From the system heap like the rest of zlib's state: a packer often lives for
      // one small item, and the tracked pool would commit and decommit a page around
      // this lone block each time.
      m_pStream = new (std::nothrow) z_stream{};
      if (!m_pStream) {
        m_nState = state_ERROR;
        return result_ERROR;
      }
    }
    int rc = m_nMode == mode_COMPRESS ? deflateInit(m_pStream, m_nLevel) : inflateInit(m_pStream);
    m_fLive = rc == Z_OK;
    m_nState = rc == Z_OK ? state_STARTED : state_ERROR;
    if (m_nState == state_ERROR) return result_ERROR;
  }

  bool room = m_dwOutSize != 0;
  bool input = m_dwInSize != 0;
  if (m_nState == state_OUT_FULL)
    m_nState = !room ? state_ERROR : input ? state_WORKING : state_NEED_INPUT;
  else if (!room)
    m_nState = state_OUT_FULL;
  else if (!input)
    m_nState = m_nState == state_STARTED ? state_NEED_INPUT : state_FINISHING;
  else
    m_nState = state_WORKING;
  if (m_nState == state_ERROR) return result_ERROR;

  qelASSERT(m_pStream!=0);
  m_pStream->next_in = const_cast<Bytef*>(m_lpInPtr);
  m_pStream->avail_in = m_dwInSize;
  m_pStream->next_out = m_lpOutPtr;
  m_pStream->avail_out = m_dwOutSize;

  if (m_nState == state_WORKING) {
    qelASSERT(m_pStream->avail_out!=0);
    if (Run(Z_NO_FLUSH) == kStuck)
      m_nState = state_ERROR;
    else if (m_pStream->avail_out == 0)
      m_nState = state_OUT_FULL;
    else if (m_pStream->avail_in == 0)
      m_nState = state_NEED_INPUT;
    else
      m_nState = state_FINISHING;
  }

  if (m_nState == state_FINISHING) {
    int rc = Run(Z_FINISH);
    if (rc == kStuck) {
      m_nState = state_ERROR;
    } else if (rc == Z_STREAM_END && m_nMode == mode_COMPRESS) {
      m_nState = state_STREAM_END;
    } else if (m_pStream->avail_out == 0) {
      m_nState = state_FINISH_FULL;
    } else if (rc == Z_STREAM_END) {
      // The compressed data ended before the output window was filled: the
      // stream holds fewer bytes than the caller was told to expect.
      m_nState = state_ERROR;
    } else if (m_pStream->avail_in == 0) {
      m_nState = state_NEED_INPUT;
    } else {
      qelASSERT(0);
      m_nState = state_ERROR;
    }
  }

  // zlib's state stays for a Reset; the destructor ends it.
  if (m_nState == state_STREAM_END) m_nState = state_DONE;

  if (m_nState == state_ERROR) return result_ERROR;
  m_lpInPtr = m_pStream->next_in;
  m_dwInSize = m_pStream->avail_in;
  m_lpOutPtr = m_pStream->next_out;
  m_dwOutSize = m_pStream->avail_out;
  m_dwTotalIn = static_cast<DWORD>(m_pStream->total_in);
  m_dwTotalOut = static_cast<DWORD>(m_pStream->total_out);
  switch (m_nState) {
    case state_DONE: return result_DONE;
    case state_NEED_INPUT: return result_NEED_INPUT;
    case state_OUT_FULL:
    case state_FINISH_FULL: return result_NEED_OUTPUT;
  }
  qelASSERT(0);
  return result_ERROR;
}

int qelCPacker::ProcessEnd() {
  if (m_nMode != mode_DECOMPRESS || !m_pStream) return result_ERROR;
  if (m_nState == state_IDLE || m_nState == state_DONE || m_nState == state_ERROR) return result_ERROR;
  // One byte of room: a stream that still has output for it is longer than expected.
  Bytef spare = 0;
  m_pStream->next_in = const_cast<Bytef*>(m_lpInPtr);
  m_pStream->avail_in = m_dwInSize;
  m_pStream->next_out = &spare;
  m_pStream->avail_out = 1;
  int rc = inflate(m_pStream, Z_NO_FLUSH);
  m_lpInPtr = m_pStream->next_in;
  m_dwInSize = m_pStream->avail_in;
  m_dwTotalIn = static_cast<DWORD>(m_pStream->total_in);
  if (m_pStream->avail_out == 0) rc = Z_DATA_ERROR;
  if (rc == Z_STREAM_END) {
    m_nState = state_DONE;
    return result_DONE;
  }
  if ((rc == Z_OK || rc == Z_BUF_ERROR) && m_dwInSize == 0) return result_NEED_INPUT;
  m_nState = state_ERROR;
  return result_ERROR;
}
