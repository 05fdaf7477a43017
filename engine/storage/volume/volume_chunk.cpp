// Chunk headers, and whole chunks written and read in one piece.
#include <cstring>

#include "korvel_Compress.h"
#include "korvel_Memory.h"
#include "korvel_Volume.h"
#include "volume_bytes.h"
#include "volume_crc.h"
#include "volume_error.h"

using namespace qelVolInternal;

namespace {

// Deflate cannot expand data by more than this factor, so a compressed chunk
// that claims more is damaged, and its claim is never allocated.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Frees a tracked block when it goes out of scope.
struct ChunkBlock {
  BYTE* p = nullptr;
  ~ChunkBlock() { qelMemFree(p); }
};

BYTE* AllocBytes(DWORD size) { return static_cast<BYTE*>(qelMemAlloc(size, qelMEMDEFAULT, 0, 0)); }

}  // namespace

// One header field has two meanings: the compressed byte count of a packed chunk, or the CRC-32 of
// a stored chunk's content, which qelVolReadChunk reads as m_dwNotPackedCRC.
void qelVolMakeChunk(qelCVolume::CFileChunk& chunk, int fPacked, DWORD dwPackedSizeOrCRC,
                     DWORD dwSrcSize) {
  std::memset(&chunk, 0, sizeof chunk);
  std::memcpy(chunk.m_szTextId, qelVolChunkTextId, 2);
  chunk.m_wRecoverySize = 0;
  chunk.m_wPackedFlag = fPacked ? 1 : 0;
  chunk.m_dwPackedSize = dwPackedSizeOrCRC;
  chunk.m_dwSrcSize = dwSrcSize;
}

void qelVolEncodeChunk(const qelCVolume::CFileChunk& chunk, BYTE lpBytes[12]) {
  std::memcpy(lpBytes, chunk.m_szTextId, 2);
  // Bit 15 is the packed flag and the low 15 bits are the recovery size, so a packed chunk without
  // recovery bytes gives 0x8000, written as 00 80.
  PutU16(lpBytes + 2, static_cast<WORD>(chunk.m_wRecoverySize | (chunk.m_wPackedFlag << 15)));
  PutU32(lpBytes + 4, chunk.m_dwPackedSize);
  PutU32(lpBytes + 8, chunk.m_dwSrcSize);
}

// Fills the fields even when the text id does not match; the result speaks for the id alone. The
// sizes are still unchecked, so callers go on to qelVolChunkFits.
int qelVolDecodeChunk(const BYTE lpBytes[12], qelCVolume::CFileChunk& chunk) {
  std::memcpy(chunk.m_szTextId, lpBytes, 2);
  WORD flags = GetU16(lpBytes + 2);
  chunk.m_wRecoverySize = flags & 0x7FFF;
  chunk.m_wPackedFlag = flags >> 15;
  chunk.m_dwPackedSize = GetU32(lpBytes + 4);
  chunk.m_dwSrcSize = GetU32(lpBytes + 8);
  return std::memcmp(lpBytes, qelVolChunkTextId, 2) == 0 ? 1 : 0;
}

std::uint64_t qelVolChunkStoredSize(const qelCVolume::CFileChunk& chunk) {
  // Widened to 64 bits before the addition, because a source size near 4 GB plus the recovery
  // bytes would wrap in 32.
  return chunk.m_wPackedFlag ? std::uint64_t{chunk.m_dwPackedSize}
                             : std::uint64_t{chunk.m_dwSrcSize} + chunk.m_wRecoverySize;
}

int qelVolChunkFits(const qelCVolume::CFileChunk& chunk, std::uint64_t ofChunk,
                    std::uint64_t ofLimit) {
  // The order matters: the unsigned subtraction is valid only once ofChunk is known not to pass
  // ofLimit. For a chunk at 100 and a limit of 150, 50 bytes remain, 12 for the header and 38 for
  // the body.
  if (ofChunk > ofLimit || ofLimit - ofChunk < qelVolChunkHeaderSize) return 0;
  if (qelVolChunkStoredSize(chunk) > ofLimit - ofChunk - qelVolChunkHeaderSize) return 0;
  // The added 1 leaves slack for very short streams: 10 packed bytes may claim up to 11 * 1032 =
  // 11352 bytes.
  if (chunk.m_wPackedFlag &&
      chunk.m_dwSrcSize > (std::uint64_t{chunk.m_dwPackedSize} + 1) * kMaxInflateRatio)
    return 0;
  return 1;
}

std::uint64_t qelVolWriteChunk(qelCVolMedium& file, const void* lpData, DWORD dwSize,
                               int nLevelIndex) {
  qelCHECK(nLevelIndex >= 0 && nLevelIndex < qelCompressLevelCount, qelMsgInvalidParameter);
  // The chunk goes at the medium's present end, and that position is returned for the caller to
  // record.
  std::uint64_t position = 0;
  if (!file.GetSize(&position)) ThrowVolumeError("write failed");
  ChunkBlock packed;
  // Stays -1 when compression is not tried (level 0 or an empty item), which leads to the same
  // stored branch as a result that did not fit.
  int packedSize = -1;
  if (nLevelIndex > 0 && nLevelIndex < qelCompressLevelCount && dwSize > 0) {
    packed.p = AllocBytes(dwSize);
    if (!packed.p) ThrowVolumeError("write failed");
    // Room for exactly the item: a stream as long as the item stays compressed,
    // a longer one does not fit and the item is stored.
    packedSize = qelCompressDeflate(packed.p, dwSize, lpData, dwSize, nLevelIndex);
  }
  qelCVolume::CFileChunk chunk;
  const void* body = lpData;
  DWORD bodySize = dwSize;
  if (packedSize >= 0) {
    qelVolMakeChunk(chunk, 1, static_cast<DWORD>(packedSize), dwSize);
    body = packed.p;
    bodySize = static_cast<DWORD>(packedSize);
  } else {
    qelVolMakeChunk(chunk, 0, VolumeCRC32(lpData, dwSize), dwSize);
  }
  BYTE header[qelVolChunkHeaderSize];
  qelVolEncodeChunk(chunk, header);
  if (!file.WriteAt(position, header, sizeof header) ||
      (bodySize && !file.WriteAt(position + sizeof header, body, bodySize)))
    ThrowVolumeError("write failed");
  return position;
}

// On success the caller owns the tracked block in *lplpData. An empty item also returns 1, but
// with a null pointer and size 0, so the result and not the pointer tells success from failure.
int qelVolReadChunk(qelCVolMedium& file, std::uint64_t ofChunk, std::uint64_t ofLimit,
                    BYTE** lplpData, DWORD* lpdwSize) {
  *lplpData = nullptr;
  *lpdwSize = 0;
  if (ofChunk > ofLimit || ofLimit - ofChunk < qelVolChunkHeaderSize) return 0;
  BYTE bytes[qelVolChunkHeaderSize];
  qelCVolume::CFileChunk chunk;
  if (!file.ReadAt(ofChunk, bytes, sizeof bytes) || !qelVolDecodeChunk(bytes, chunk)) return 0;
  // Must come before the allocations below, since both sizes come straight from the file.
  if (!qelVolChunkFits(chunk, ofChunk, ofLimit)) return 0;
  DWORD size = chunk.m_dwSrcSize;
  // A stored chunk must match its CRC: damaged bytes are never taken for good ones.
  if (size == 0) return chunk.m_wPackedFlag || chunk.m_dwNotPackedCRC == 0 ? 1 : 0;
  ChunkBlock out;
  out.p = AllocBytes(size);
  if (!out.p) return 0;
  std::uint64_t data = ofChunk + qelVolChunkHeaderSize;
  if (chunk.m_wPackedFlag) {
    DWORD packedSize = chunk.m_dwPackedSize;
    ChunkBlock in;
    if (packedSize == 0 || !(in.p = AllocBytes(packedSize))) return 0;
    if (!file.ReadAt(data, in.p, packedSize)) return 0;
    // Passed in as the room in the output and returned as the length produced. A stream that
    // yields fewer bytes than the header promised counts as damaged.
    DWORD length = size;
    if (!Zlib_Decompress(out.p, &length, in.p, packedSize) || length != size) return 0;
  } else if (!file.ReadAt(data, out.p, size) || VolumeCRC32(out.p, size) != chunk.m_dwNotPackedCRC) {
    return 0;
  }
  *lplpData = out.p;
  // Ownership has passed to the caller; without this the guard would free the block on return.
  out.p = nullptr;
  *lpdwSize = size;
  return 1;
}
