// One item stream: writes or reads one chunk of a volume file at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "korvel_Compress.h"
#include "korvel_Volume.h"
#include "small_chunk_cache.h"

struct libdeflate_decompressor;

class qelCVolume::CLLFile {
 public:
  // Writing: the packer's output window.
  static constexpr DWORD kBufferSize = 16384;
  // Reading: the header and the first stored bytes come in one read of this many,
  // the whole of most small items.
  static constexpr DWORD kFirstReadSize = 4096;
  // When the caller knows how far the chunk reaches, the first read takes it whole
  // up to this many bytes: a small item then costs one read in all.
  static constexpr DWORD kFirstReadLimit = 64 * 1024;
  // Reading compressed bytes: as many at a time, so that inflate sees most items
  // whole in one call instead of keeping its window over many small ones.
  static constexpr DWORD kReadPieceSize = 256 * 1024;
  // A first read that asks for a whole compressed item reads its bytes in one piece,
  // up to this many; a longer item streams through kReadPieceSize pieces.
  static constexpr DWORD kWholeReadLimit = 64u << 20;
  // The read buffer is kept from item to item up to this size.
  static constexpr DWORD kKeptBufferLimit = 2u << 20;

  // The stream keeps its own duplicate of the file; null when none can be made.
  static CLLFile* ConnectTo(qelCVolMedium* hFile, int fModeRead, int nPack);
  ~CLLFile();
  CLLFile(const CLLFile&) = delete;
  CLLFile& operator=(const CLLFile&) = delete;

  // dwChunkBytes: how far the chunk at most reaches (0: not known), the size of the first read.
  // lpView: the chunk's bytes already in memory, used instead of a read when they hold it whole.
  DWORD Open(std::uint64_t ofFile, std::uint64_t ofLimit, DWORD dwChunkBytes = 0,
             const qelVolInternal::ChunkView* lpView = nullptr);
  DWORD Read(void* lpBuffer, DWORD dwBytes);
  std::uint64_t Create(int nPack);
  void Write(const void* lpBuffer, DWORD dwBytes, int fPurge);
  void Close(const void* lpRecovery, DWORD dwBytes);
  // Drops an open chunk after a failure: what was written stays, without a header.
  void Abandon();
  int IsOpened() const { return m_fOpened; }

  static DWORD ReleaseCallback(qelHNDVALUE dwValue, DWORD dwParam);

 private:
  CLLFile() = default;
  void FreeWork();
  // Takes the chunk's header from a view that holds the whole chunk; false otherwise.
  bool OpenFromView(const qelVolInternal::ChunkView& view, std::uint64_t ofFile, std::uint64_t ofLimit);
  // Reads the chunk's header and its first stored bytes (or finds a plain file).
  void OpenFromFile(std::uint64_t ofFile, std::uint64_t ofLimit, DWORD dwChunkBytes);
  // The sizes and kind of a chunk whose header lies at ofFile.
  void TakeChunk(const CFileChunk& chunk, std::uint64_t ofFile);
  DWORD ReadStored(BYTE* lpBuffer, DWORD dwBytes);
  // Copies what is left of the bytes read with the header; the count copied.
  DWORD TakeAhead(BYTE* lpBuffer, DWORD dwBytes);
  DWORD ReadPacked(BYTE* lpBuffer, DWORD dwBytes);
  // The whole item from its first byte: its compressed bytes in one read, inflated
  // in one call straight into the caller's buffer.
  DWORD ReadWhole(BYTE* lpBuffer);
  // The read buffer with room for dwSize bytes, its first dwKeep bytes kept.
  void ReserveReadBuffer(DWORD dwSize, DWORD dwKeep);
  // Gives the packer the next stored bytes; false when every one is given.
  bool FeedPacker();
  // After the item's last byte: the stream ends there and its checksum holds.
  void CheckPackedEnd();
  void WriteFile(const void* lpBuffer, DWORD dwBytes);
  void KeepCopy(const void* lpBuffer, DWORD dwBytes);

  qelCVolMedium* m_hFile = nullptr;  // owned duplicate
  // Reading: kept from item to item while the stream lives, so that an item costs
  // no allocation of its own. m_lpbBuffer and m_lpPacker borrow them while an item is open.
  BYTE* m_lpbReadBuffer = nullptr;
  DWORD m_dwReadBufferSize = 0;
  qelCPacker* m_lpInflater = nullptr;
  libdeflate_decompressor* m_lpDecompressor = nullptr;
  unsigned m_fOpened : 1 = 0;
  unsigned m_fModeRead : 1 = 0;
  unsigned m_fPacked : 1 = 0;
  unsigned m_fEmulation : 1 = 0;  // a plain file read whole, or a chunk written as it comes
  BYTE* m_lpbBuffer = nullptr;    // transfer buffer
  DWORD m_dwBufferSize = 0;       //   of this many bytes
  const BYTE* m_lpbAhead = nullptr;  // reading: the transfer buffer or the view's bytes
  DWORD m_dwAheadAt = 0;          // reading: stored bytes read ahead, not yet used, begin here
  DWORD m_dwAhead = 0;            //   in m_lpbAhead, this many
  qelVolInternal::ChunkView m_View;  // reading: the chunk's bytes in memory, when they came so
  std::uint64_t m_ofBegin = 0;    // the chunk's data (after its header); 0 for a plain file
  std::uint64_t m_ofEnd = 0;      // writing: the end of what the chunk holds so far
  std::uint64_t m_dwSrcSize = 0;  // reading: stored bytes of the chunk
  std::uint64_t m_dwSrcPos = 0;   // stored bytes consumed (read) or written
  DWORD m_dwDstSize = 0;          // reading: the item's size
  DWORD m_dwDstPos = 0;           // reading: item bytes delivered
  int m_nPackLevel = 0;
  qelCPacker* m_lpPacker = nullptr;
  BYTE* m_lpSrcCopy = nullptr;    // writing compressed: every byte of the item
  DWORD m_dwSrcCopySize = 0;
  DWORD m_dwSrcCopyCapacity = 0;
  DWORD m_dwCRC = 0;              // CRC-32 of the stored bytes delivered or written
  DWORD m_dwExpectedCRC = 0;      // reading a stored chunk: its header's CRC
  int m_fFinishTried = 0;         // reading compressed: the stream was asked to finish
};

namespace qelVolInternal {

// Drops the open chunk of a stream after a failure, so that the stream can be used
// or disconnected again; does nothing for a stream with no chunk open.
void AbandonStream(qelHANDLE hllFile);

// The read streams of one volume that are not in use, kept for its next items: a
// stream, its file duplicate, buffer and decompressors are made once, not per item.
// The volume owns it; a file reading an item holds it weakly, so that a stream
// closed after its volume is gone is disconnected instead.
class ReadStreamPool {
 public:
  // The volume's directory gives every item's chunk the room up to the next chunk.
  ReadStreamPool(const qelCVolume& volume, const qelCVolDirectory& directory);
  ~ReadStreamPool();
  ReadStreamPool(const ReadStreamPool&) = delete;
  ReadStreamPool& operator=(const ReadStreamPool&) = delete;

  // A closed read stream on the volume's file: a kept one, else a new one; 0 when
  // none can be made.
  qelHANDLE Take();
  // Keeps a closed stream taken from here for the next item, or disconnects it.
  void GiveBack(qelHANDLE hllFile);
  // Bytes from the chunk of the entry at an index to the next chunk (or the
  // directory's): as far as its chunk can reach; 0 when not known.
  DWORD ChunkBytes(DWORD dwIndex) const { return dwIndex < m_dwChunkBytes.size() ? m_dwChunkBytes[dwIndex] : 0; }
  // The bytes of a small entry's chunk from memory (read with its neighbours the
  // first time); false when the entry's chunk is not held that way.
  bool ChunkInMemory(DWORD dwIndex, ChunkView& view) { return m_SmallChunks->View(dwIndex, view); }

 private:
  static constexpr int kKept = 2;
  qelCVolMedium* m_lpFile;
  std::vector<DWORD> m_dwChunkBytes;  // by entry index
  std::unique_ptr<SmallChunkCache> m_SmallChunks;
  qelHANDLE m_hKept[kKept] = {};
};

// Opens a stream on the chunk at ofFile as LowLevelOpen does, its first read sized
// to the chunk's room when known, or no read at all when lpView holds the chunk.
DWORD OpenStream(qelHANDLE hllFile, std::uint64_t ofFile, std::uint64_t ofLimit, DWORD dwChunkBytes,
                 const ChunkView* lpView = nullptr);

// Gives a closed stream back to its pool while the pool lives, else disconnects it.
void ReturnReadStream(const std::weak_ptr<ReadStreamPool>& pool, qelHANDLE hllFile);

}  // namespace qelVolInternal
