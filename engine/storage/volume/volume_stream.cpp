// Item streams: one chunk written through the packer (stored instead when
// compression does not pay) or read back, inflated or copied: a whole item in one
// piece when the first read asks for all of it, else a piece at a time.
#include "volume_stream.h"

#include <libdeflate.h>

#include <cstring>
#include <new>

#include "korvel_Memory.h"
#include "korvel_Tools.h"
#include "volume_crc.h"
#include "volume_error.h"

using namespace qelVolInternal;

namespace {

// A stream, its transfer buffer and its packer often live for one small item. They
// come from the system heap: the tracked pool would commit and decommit a page
// around a lone small block each time, which costs more than reading the item.
// zlib's own state is outside the tracked allocator too. The write side's copy of
// an item stays tracked.
BYTE* AllocBytes(DWORD size) { return new (std::nothrow) BYTE[size]; }

BYTE* FreeBytes(BYTE* lpBytes) {
  delete[] lpBytes;
  return nullptr;
}

}  // namespace

qelCVolume::CLLFile* qelCVolume::CLLFile::ConnectTo(qelCVolMedium* hFile, int fModeRead, int nPack) {
  qelCVolMedium* lpDuplicate = hFile ? hFile->Duplicate() : nullptr;
  qelCHECK_TEXT(lpDuplicate != nullptr, "(HANDLE)-1 != hDuplicate", nullptr, qelMsgInvalidHandle);
  if (!lpDuplicate) return nullptr;
  auto* lpStream = new (std::nothrow) CLLFile;
  if (!lpStream) {
    delete lpDuplicate;
    return nullptr;
  }
  lpStream->m_hFile = lpDuplicate;
  lpStream->m_fModeRead = fModeRead ? 1 : 0;
  lpStream->m_nPackLevel = nPack;
  return lpStream;
}

qelCVolume::CLLFile::~CLLFile() {
  FreeWork();
  m_lpbReadBuffer = FreeBytes(m_lpbReadBuffer);
  delete m_lpInflater;
  if (m_lpDecompressor) libdeflate_free_decompressor(m_lpDecompressor);
  delete m_hFile;
}

DWORD qelCVolume::CLLFile::ReleaseCallback(qelHNDVALUE dwValue, DWORD) {
  auto* lpllFile = reinterpret_cast<CLLFile*>(dwValue);
  if (!lpllFile) return 0;
  qelCHECK_TEXT(0 == lpllFile->m_fOpened, "0 == lpllFile->m_fOpened", nullptr, qelMsgUnexpectedValue);
  qelCHECK_TEXT(0 == lpllFile->m_lpbBuffer, "0 == lpllFile->m_lpbBuffer", nullptr, qelMsgUnexpectedValue);
  qelCHECK_TEXT(0 == lpllFile->m_lpPacker, "0 == lpllFile->m_lpPacker", nullptr, qelMsgUnexpectedValue);
  delete lpllFile;
  return 0;
}

void qelCVolume::CLLFile::FreeWork() {
  if (m_fModeRead) {
    // Borrowed: the kept buffer and inflater stay for the next item, unless the
    // buffer grew for a large one.
    m_lpPacker = nullptr;
    m_lpbBuffer = nullptr;
    if (m_dwReadBufferSize > kKeptBufferLimit) {
      m_lpbReadBuffer = FreeBytes(m_lpbReadBuffer);
      m_dwReadBufferSize = 0;
    }
  } else {
    delete m_lpPacker;
    m_lpPacker = nullptr;
    m_lpbBuffer = FreeBytes(m_lpbBuffer);
  }
  m_dwBufferSize = 0;
  m_lpSrcCopy = static_cast<BYTE*>(qelMemFree(m_lpSrcCopy));
  m_dwSrcCopySize = m_dwSrcCopyCapacity = 0;
  m_dwAhead = m_dwAheadAt = 0;
  m_lpbAhead = nullptr;
  m_View = ChunkView{};
}

void qelCVolume::CLLFile::Abandon() {
  FreeWork();
  m_fOpened = 0;
}

// ---- Writing ----

std::uint64_t qelCVolume::CLLFile::Create(int nPack) {
  qelCHECK_TEXT(!m_fModeRead, "! m_fModeRead", nullptr, qelMsgIllegalOperation);
  qelCHECK_TEXT(!m_fOpened, "! m_fOpened", nullptr, qelMsgIllegalOperation);
  if (m_fModeRead || m_fOpened) ThrowVolumeError("write failed");
  if (nPack == qelVolPackPreserve) nPack = m_nPackLevel;
  qelCHECK_TEXT(-1 != TranslatePackLevel(nPack), "-1 != TranslatePackLevel (nPack)", nullptr,
                qelMsgInvalidParameter);
  // A stream connected without a level of its own packs at the default level.
  if (nPack == qelVolPackPreserve || TranslatePackLevel(nPack) == -1) nPack = qelVolPackDefault;

  std::uint64_t ofChunk = 0;
  if (!m_hFile->GetSize(&ofChunk)) ThrowVolumeError("write failed");
  // Level 0 writes the bytes as they come, and the chunk is closed as a stored one.
  m_fPacked = nPack != 0;
  m_fEmulation = !m_fPacked;
  m_lpbBuffer = AllocBytes(kBufferSize);
  if (!m_lpbBuffer) ThrowVolumeError("write failed");
  m_dwBufferSize = kBufferSize;
  if (m_fPacked) {
    m_lpPacker = new qelCPacker(qelCPacker::mode_COMPRESS, TranslatePackLevel(nPack));
    m_lpPacker->m_lpOutPtr = m_lpbBuffer;
    m_lpPacker->m_dwOutSize = kBufferSize;
  }
  m_ofEnd = ofChunk;
  m_dwSrcPos = 0;
  m_dwCRC = 0;
  m_fOpened = 1;
  const BYTE zeros[qelVolChunkHeaderSize] = {};
  try {
    WriteFile(zeros, sizeof zeros);
  } catch (...) {
    Abandon();
    throw;
  }
  m_ofBegin = ofChunk + qelVolChunkHeaderSize;
  m_dwSrcPos = 0;
  return ofChunk;
}

void qelCVolume::CLLFile::WriteFile(const void* lpBuffer, DWORD dwBytes) {
  if (!dwBytes) return;
  if (!m_hFile->WriteAt(m_ofEnd, lpBuffer, dwBytes)) ThrowVolumeError("write failed");
  m_ofEnd += dwBytes;
  m_dwSrcPos += dwBytes;
}

void qelCVolume::CLLFile::KeepCopy(const void* lpBuffer, DWORD dwBytes) {
  if (dwBytes > 0xFFFFFFFFu - m_dwSrcCopySize) ThrowVolumeError("write failed");
  DWORD needed = m_dwSrcCopySize + dwBytes;
  if (needed > m_dwSrcCopyCapacity) {
    std::uint64_t capacity = m_dwSrcCopyCapacity ? m_dwSrcCopyCapacity : kBufferSize;
    while (capacity < needed) capacity *= 2;
    if (capacity > 0xFFFFFFF0u) capacity = needed;
    void* grown = m_lpSrcCopy ? qelMemReAlloc(m_lpSrcCopy, static_cast<DWORD>(capacity), qelMEMDEFAULT, 0, 0)
                              : qelMemAlloc(static_cast<DWORD>(capacity), qelMEMDEFAULT, 0, 0);
    if (!grown) ThrowVolumeError("write failed");
    m_lpSrcCopy = static_cast<BYTE*>(grown);
    m_dwSrcCopyCapacity = static_cast<DWORD>(capacity);
  }
  std::memcpy(m_lpSrcCopy + m_dwSrcCopySize, lpBuffer, dwBytes);
  m_dwSrcCopySize = needed;
}

void qelCVolume::CLLFile::Write(const void* lpBuffer, DWORD dwBytes, int fPurge) {
  qelCHECK_TEXT(!m_fModeRead, "! m_fModeRead", nullptr, qelMsgIllegalOperation);
  qelCHECK_TEXT(m_fOpened, "m_fOpened", nullptr, qelMsgIllegalOperation);
  if (m_fModeRead || !m_fOpened) ThrowVolumeError("write failed");
  if (!fPurge) {
    if (!dwBytes) return;
    qelCHECK_TEXT(lpBuffer != nullptr, "AfxIsValidAddress (lpBuffer, dwBytes, 0)", nullptr,
                  qelMsgInvalidReadPointer);
    if (!lpBuffer) ThrowVolumeError("write failed");
  }
  if (!m_fPacked) {
    // Items are 32-bit sized.
    if (dwBytes > 0xFFFFFFFFu - m_dwSrcPos) ThrowVolumeError("write failed");
    WriteFile(lpBuffer, dwBytes);
    m_dwCRC = qelCRC32(m_dwCRC, lpBuffer, dwBytes);
    return;
  }
  if (dwBytes) KeepCopy(lpBuffer, dwBytes);
  m_lpPacker->m_lpInPtr = static_cast<const BYTE*>(lpBuffer);
  m_lpPacker->m_dwInSize = dwBytes;
  int nIdle = 0;  // calls in a row that asked for input
  for (;;) {
    int nResult = m_lpPacker->Process();
    if (nResult == qelCPacker::result_NEED_OUTPUT || nResult == qelCPacker::result_DONE) {
      // Only the packed bytes: the stored CRC is taken from the copy if it comes to that.
      WriteFile(m_lpbBuffer, kBufferSize - m_lpPacker->m_dwOutSize);
      m_lpPacker->m_lpOutPtr = m_lpbBuffer;
      m_lpPacker->m_dwOutSize = kBufferSize;
      if (nResult == qelCPacker::result_DONE) return;
      nIdle = 0;
      continue;
    }
    if (nResult == qelCPacker::result_NEED_INPUT) {
      // A stream just started, or one whose window was just emptied, asks for input
      // once before it finishes.
      if (fPurge && ++nIdle < 3) continue;
      qelCHECK_TEXT(m_lpPacker->m_dwInSize == 0, "m_lpPacker->m_dwInSize == 0", nullptr,
                    qelMsgUnexpectedValue);
      if (fPurge || m_lpPacker->m_dwInSize != 0) ThrowVolumeError("write failed");
      return;
    }
    ThrowVolumeError("write failed");
  }
}

void qelCVolume::CLLFile::Close(const void* lpRecovery, DWORD dwBytes) {
  qelCHECK_TEXT(m_fOpened, "m_fOpened", nullptr, qelMsgIllegalOperation);
  qelCHECK_TEXT(dwBytes < 0x8000, "dwBytes < 0x8000", nullptr, qelMsgOutOfRange);
  // Nothing writes recovery bytes: they are not supported.
  qelCHECK_TEXT(lpRecovery == 0, "lpRecovery == 0", nullptr, qelMsgNotImplemented);
  qelCHECK_TEXT(dwBytes == 0, "dwBytes == 0", nullptr, qelMsgNotImplemented);
  if (!m_fOpened) return;
  if (m_fModeRead) {
    Abandon();
    return;
  }
  try {
    DWORD dwItemSize = 0;
    DWORD dwField = 0;
    int fPacked = 0;
    if (m_fPacked) {
      Write(nullptr, 0, 1);
      dwItemSize = m_dwSrcCopySize;
      DWORD dwPackedSize = m_lpPacker->m_dwTotalOut;
      if (dwPackedSize > dwItemSize) {
        // Compression did not pay: the chunk is written again, stored.
        if (!m_hFile->SetSize(m_ofBegin)) ThrowVolumeError("write failed");
        m_ofEnd = m_ofBegin;
        WriteFile(m_lpSrcCopy, dwItemSize);
        dwField = qelCRC32(0, m_lpSrcCopy, dwItemSize);
      } else {
        fPacked = 1;
        dwField = dwPackedSize;
      }
    } else {
      dwItemSize = static_cast<DWORD>(m_ofEnd - m_ofBegin);
      dwField = m_dwCRC;
    }
    CFileChunk chunk;
    qelVolMakeChunk(chunk, fPacked, dwField, dwItemSize);
    BYTE header[qelVolChunkHeaderSize];
    qelVolEncodeChunk(chunk, header);
    if (!m_hFile->WriteAt(m_ofBegin - qelVolChunkHeaderSize, header, sizeof header))
      ThrowVolumeError("write failed");
  } catch (...) {
    Abandon();
    throw;
  }
  Abandon();
}

// ---- Reading ----

bool qelCVolume::CLLFile::OpenFromView(const ChunkView& view, std::uint64_t ofFile, std::uint64_t ofLimit) {
  CFileChunk chunk;
  if (view.dwBytes < qelVolChunkHeaderSize || !qelVolDecodeChunk(view.lpBytes, chunk) ||
      !qelVolChunkFits(chunk, ofFile, ofLimit))
    return false;
  if (qelVolChunkStoredSize(chunk) > view.dwBytes - qelVolChunkHeaderSize) return false;
  m_View = view;
  m_lpbAhead = m_View.lpBytes;
  TakeChunk(chunk, ofFile);
  m_dwAheadAt = qelVolChunkHeaderSize;
  m_dwAhead = static_cast<DWORD>(m_dwSrcSize);
  return true;
}

void qelCVolume::CLLFile::TakeChunk(const CFileChunk& chunk, std::uint64_t ofFile) {
  m_ofBegin = ofFile + qelVolChunkHeaderSize;
  m_fPacked = chunk.m_wPackedFlag;
  m_fEmulation = 0;
  m_dwSrcSize = qelVolChunkStoredSize(chunk);
  m_dwDstSize = chunk.m_dwSrcSize;
  m_dwExpectedCRC = m_fPacked ? 0 : chunk.m_dwNotPackedCRC;
}

DWORD qelCVolume::CLLFile::Open(std::uint64_t ofFile, std::uint64_t ofLimit, DWORD dwChunkBytes,
                                const ChunkView* lpView) {
  qelCHECK_TEXT(m_fModeRead, "m_fModeRead", nullptr, qelMsgIllegalOperation);
  qelCHECK_TEXT(!m_fOpened, "! m_fOpened", nullptr, qelMsgIllegalOperation);
  qelCHECK_TEXT(0 == m_lpbBuffer, "0 == m_lpbBuffer", nullptr, qelMsgIllegalOperation);
  if (!m_fModeRead || m_fOpened) ThrowVolumeError("read failed");
  if (!lpView || !OpenFromView(*lpView, ofFile, ofLimit)) OpenFromFile(ofFile, ofLimit, dwChunkBytes);
  m_dwSrcPos = 0;
  m_dwDstPos = 0;
  m_dwCRC = 0;
  m_fFinishTried = 0;
  m_fOpened = 1;
  return m_dwDstSize;
}

void qelCVolume::CLLFile::OpenFromFile(std::uint64_t ofFile, std::uint64_t ofLimit, DWORD dwChunkBytes) {
  const bool fBounded = ofLimit != ~std::uint64_t{0};
  std::uint64_t dwFileSize = 0;
  // A bound is the caller's (the volume's trailer, found at the file's end): the file
  // is not asked for its size at every item. A file cut short since fails its read.
  if (!fBounded) {
    if (!m_hFile->GetSize(&dwFileSize)) ThrowVolumeError("read failed");
    ofLimit = dwFileSize;
  }

  try {
    // The header and the first stored bytes come in one read: most items need no other.
    DWORD dwFirst = kFirstReadSize;
    if (dwChunkBytes >= qelVolChunkHeaderSize) dwFirst = dwChunkBytes < kFirstReadLimit ? dwChunkBytes : kFirstReadLimit;
    const std::uint64_t dwRoom = ofFile <= ofLimit ? ofLimit - ofFile : 0;
    if (dwRoom < dwFirst) dwFirst = static_cast<DWORD>(dwRoom);
    ReserveReadBuffer(dwFirst > kFirstReadSize ? dwFirst : kFirstReadSize, 0);
    bool fHeader = dwFirst >= qelVolChunkHeaderSize && m_hFile->ReadAt(ofFile, m_lpbBuffer, dwFirst);
    // A file cut short behind the header still shows what the header says.
    if (!fHeader && dwFirst > qelVolChunkHeaderSize) {
      dwFirst = qelVolChunkHeaderSize;
      fHeader = m_hFile->ReadAt(ofFile, m_lpbBuffer, dwFirst);
    }
    m_lpbAhead = m_lpbBuffer;
    CFileChunk chunk;
    DWORD dwDataAt = 0;  // where the stored bytes begin in what was read
    if (fHeader && qelVolDecodeChunk(m_lpbBuffer, chunk)) {
      // Sizes from the file are believed only as far as the file can hold them.
      if (!qelVolChunkFits(chunk, ofFile, ofLimit)) ThrowVolumeError("read failed");
      TakeChunk(chunk, ofFile);
      dwDataAt = qelVolChunkHeaderSize;
    } else if (ofFile == 0 && !fBounded) {
      // No chunk at the start of a file: the whole file is one plain item.
      if (dwFileSize > 0xFFFFFFFFu) ThrowVolumeError("read failed");
      m_fEmulation = 1;
      m_fPacked = 0;
      m_ofBegin = 0;
      m_dwSrcSize = m_dwDstSize = static_cast<DWORD>(dwFileSize);
    } else {
      ThrowVolumeError("read failed");
    }
    const DWORD dwAhead = fHeader ? dwFirst - dwDataAt : 0;
    m_dwAheadAt = dwDataAt;
    m_dwAhead = dwAhead < m_dwSrcSize ? dwAhead : static_cast<DWORD>(m_dwSrcSize);
  } catch (...) {
    FreeWork();
    throw;
  }
}

DWORD qelCVolume::CLLFile::Read(void* lpBuffer, DWORD dwBytes) {
  qelCHECK_TEXT(m_fOpened, "m_fOpened", nullptr, qelMsgIllegalOperation);
  qelCHECK_TEXT(m_fModeRead, "m_fModeRead", nullptr, qelMsgIllegalOperation);
  if (!m_fOpened || !m_fModeRead) return 0;
  DWORD n = dwBytes < m_dwDstSize - m_dwDstPos ? dwBytes : m_dwDstSize - m_dwDstPos;
  if (n == 0) return 0;
  if (!lpBuffer) {
    BYTE scratch[4096];
    DWORD dwLeft = n;
    while (dwLeft) {
      DWORD dwBytesRead = Read(scratch, dwLeft < sizeof scratch ? dwLeft : DWORD{sizeof scratch});
      qelCHECK_TEXT(0 != dwBytesRead, "0 != dwBytesRead", nullptr, qelMsgUnexpectedValue);
      if (!dwBytesRead) break;
      dwLeft -= dwBytesRead;
    }
    return n - dwLeft;
  }
  auto* lpOut = static_cast<BYTE*>(lpBuffer);
  if (!m_fPacked) return ReadStored(lpOut, n);
  if (!m_lpPacker && m_dwDstPos == 0 && n == m_dwDstSize && m_dwSrcSize <= kWholeReadLimit) return ReadWhole(lpOut);
  return ReadPacked(lpOut, n);
}

void qelCVolume::CLLFile::ReserveReadBuffer(DWORD dwSize, DWORD dwKeep) {
  if (dwSize > m_dwReadBufferSize) {
    BYTE* lpGrown = AllocBytes(dwSize);
    if (!lpGrown) ThrowVolumeError("read failed");
    if (dwKeep) std::memcpy(lpGrown, m_lpbReadBuffer, dwKeep);
    FreeBytes(m_lpbReadBuffer);
    m_lpbReadBuffer = lpGrown;
    m_dwReadBufferSize = dwSize;
  }
  m_lpbBuffer = m_lpbReadBuffer;
  m_dwBufferSize = m_dwReadBufferSize;
}

DWORD qelCVolume::CLLFile::ReadWhole(BYTE* lpBuffer) {
  const auto dwPacked = static_cast<DWORD>(m_dwSrcSize);
  if (m_dwAhead < dwPacked) {
    // The rest lands right behind the bytes that came with the header: one read.
    const DWORD dwHave = m_dwAheadAt + m_dwAhead;
    ReserveReadBuffer(m_dwAheadAt + dwPacked, dwHave);
    m_lpbAhead = m_lpbBuffer;
    if (!m_hFile->ReadAt(m_ofBegin + m_dwAhead, m_lpbBuffer + dwHave, dwPacked - m_dwAhead))
      ThrowVolumeError("read failed");
    m_dwAhead = dwPacked;
  }
  if (!m_lpDecompressor && !(m_lpDecompressor = libdeflate_alloc_decompressor())) ThrowVolumeError("read failed");
  // The stream must fill the item exactly, end exactly where the chunk does and
  // match its Adler-32.
  std::size_t dwUsed = 0;
  const libdeflate_result result = libdeflate_zlib_decompress_ex(
      m_lpDecompressor, m_lpbAhead + m_dwAheadAt, dwPacked, lpBuffer, m_dwDstSize, &dwUsed, nullptr);
  if (result != LIBDEFLATE_SUCCESS || dwUsed != dwPacked) {
    qelLOG('E', "compressed item at %llu does not inflate whole to its %u bytes",
           static_cast<unsigned long long>(m_ofBegin - qelVolChunkHeaderSize), m_dwDstSize);
    ThrowVolumeError("read failed");
  }
  m_dwAheadAt += m_dwAhead;
  m_dwAhead = 0;
  m_dwSrcPos = m_dwSrcSize;
  m_dwDstPos = m_dwDstSize;
  return m_dwDstSize;
}

DWORD qelCVolume::CLLFile::TakeAhead(BYTE* lpBuffer, DWORD dwBytes) {
  const DWORD n = dwBytes < m_dwAhead ? dwBytes : m_dwAhead;
  if (!n) return 0;
  std::memcpy(lpBuffer, m_lpbAhead + m_dwAheadAt, n);
  m_dwAheadAt += n;
  m_dwAhead -= n;
  return n;
}

DWORD qelCVolume::CLLFile::ReadStored(BYTE* lpBuffer, DWORD dwBytes) {
  const DWORD dwFromAhead = TakeAhead(lpBuffer, dwBytes);
  // The rest straight into the caller's buffer.
  if (dwFromAhead < dwBytes &&
      !m_hFile->ReadAt(m_ofBegin + m_dwSrcPos + dwFromAhead, lpBuffer + dwFromAhead, dwBytes - dwFromAhead))
    ThrowVolumeError("read failed");
  m_dwSrcPos += dwBytes;
  m_dwDstPos += dwBytes;
  if (!m_fEmulation) {
    // The last byte settles it: a stored item that does not match its CRC is not delivered as good.
    m_dwCRC = VolumeCRC32(m_dwCRC, lpBuffer, dwBytes);
    if (m_dwDstPos == m_dwDstSize && m_dwCRC != m_dwExpectedCRC) {
      qelLOG('E', "stored item at %llu does not match its CRC (%08x, recorded %08x)",
             static_cast<unsigned long long>(m_ofBegin - qelVolChunkHeaderSize), m_dwCRC,
             m_dwExpectedCRC);
      ThrowVolumeError("read failed");
    }
  }
  return dwBytes;
}

bool qelCVolume::CLLFile::FeedPacker() {
  if (m_dwAhead) {
    // The bytes read with the header go first; the packer works on them in place.
    m_lpPacker->m_lpInPtr = m_lpbAhead + m_dwAheadAt;
    m_lpPacker->m_dwInSize = m_dwAhead;
    m_dwSrcPos += m_dwAhead;
    m_dwAheadAt += m_dwAhead;
    m_dwAhead = 0;
    return true;
  }
  if (m_dwSrcPos >= m_dwSrcSize) return false;
  std::uint64_t dwLeft = m_dwSrcSize - m_dwSrcPos;
  DWORD dwPiece = dwLeft < kReadPieceSize ? static_cast<DWORD>(dwLeft) : kReadPieceSize;
  // Every byte read with the header is with the packer by now.
  if (dwPiece > m_dwBufferSize) ReserveReadBuffer(dwPiece, 0);
  if (!m_hFile->ReadAt(m_ofBegin + m_dwSrcPos, m_lpbBuffer, dwPiece)) ThrowVolumeError("read failed");
  m_dwSrcPos += dwPiece;
  m_lpPacker->m_lpInPtr = m_lpbBuffer;
  m_lpPacker->m_dwInSize = dwPiece;
  return true;
}

void qelCVolume::CLLFile::CheckPackedEnd() {
  for (;;) {
    int nResult = m_lpPacker->ProcessEnd();
    if (nResult == qelCPacker::result_NEED_INPUT && FeedPacker()) continue;
    // The stream must end, whole, exactly where the chunk does.
    if (nResult == qelCPacker::result_DONE && m_lpPacker->m_dwInSize == 0 && !m_dwAhead &&
        m_dwSrcPos == m_dwSrcSize)
      return;
    qelLOG('E', "compressed item at %llu does not end whole where its chunk does",
           static_cast<unsigned long long>(m_ofBegin - qelVolChunkHeaderSize));
    ThrowVolumeError("read failed");
  }
}

DWORD qelCVolume::CLLFile::ReadPacked(BYTE* lpBuffer, DWORD dwBytes) {
  if (!m_lpPacker) {
    // The first piece of a streamed item: the kept inflater starts a new stream.
    if (m_lpInflater)
      m_lpInflater->Reset(qelCPacker::mode_DECOMPRESS, 0);
    else
      m_lpInflater = new qelCPacker(qelCPacker::mode_DECOMPRESS, 0);
    m_lpPacker = m_lpInflater;
  }
  m_lpPacker->m_lpOutPtr = lpBuffer;
  m_lpPacker->m_dwOutSize = dwBytes;
  for (;;) {
    int nResult = m_lpPacker->Process();
    if (nResult == qelCPacker::result_NEED_OUTPUT) {
      m_dwDstPos += dwBytes;
      // The last byte settles it: the stream's checksum lies past the item's bytes.
      if (m_dwDstPos == m_dwDstSize) CheckPackedEnd();
      return dwBytes;
    }
    if (nResult == qelCPacker::result_NEED_INPUT) {
      if (FeedPacker()) continue;
      // Every stored byte is in: the inflater may still hold output; past that
      // the stream ended before the item did.
      if (!m_fFinishTried) {
        m_fFinishTried = 1;
        continue;
      }
    }
    ThrowVolumeError("read failed");
  }
}
