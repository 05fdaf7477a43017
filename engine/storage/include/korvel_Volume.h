// Data volumes: the engine's archives. A volume is a run of chunks (one per
// stored item, then the directory) followed by a 64-byte trailer, found from
// the end of a file, so that it may stand alone or follow any other bytes.
// All numbers are little-endian. This header holds the records as they lie on
// disk and the functions that write and recognise trailers, chunk headers and
// directories, over byte buffers and the small file abstraction qelCVolMedium.
#pragma once
#include <cstddef>
#include <cstdint>

#include "korvel_Diag.h"
#include "platform/filetime.h"
#include "platform/plain_file.h"
#include "platform/win_guid.h"

constexpr DWORD qelVolVersion = 10001;        // written; 10000 to 10999 are read
constexpr DWORD qelVolTrailerSize = 64;
constexpr DWORD qelVolChunkHeaderSize = 12;
constexpr DWORD qelVolEntrySize = 36;
constexpr DWORD qelVolNoOffset = 0xFFFFFFFFu;  // no data, no directory data
constexpr char qelVolTrailerTextId[] = " qelVOLF";
constexpr char qelVolChunkTextId[] = "VF";

class QEL_API qelCVolume {
 public:
  // The trailer: the last 64 bytes of the file.
  struct CVolHeader {
    DWORD m_dwThisCRC;          // CRC-32 of trailer bytes 4 to 63
    DWORD m_dwSize;             // bytes from the volume start to the trailer
    GUID m_guidCompression;     // always the deflate GUID
    GUID m_guidFamily;          // fresh for every volume written
    DWORD m_dwReserved : 16;
    DWORD m_dwVersion : 16;
    FILETIME m_ftLastWriteTime;  // when the volume was closed
    DWORD m_dwDirBackOffset : 24;  // directory chunk to trailer, in bytes
    DWORD m_dwThisSize : 8;        // 64
    char m_szTextId[8];            // " qelVOLF", no terminator
  };

  // The 12 bytes in front of every item's data and of the directory's data.
  struct CFileChunk {
    char m_szTextId[2];  // "VF"
    WORD m_wRecoverySize : 15;
    WORD m_wPackedFlag : 1;
    union {
      DWORD m_dwPackedSize;    // compressed: data bytes that follow
      DWORD m_dwNotPackedCRC;  // stored: CRC-32 of the data bytes
    };
    DWORD m_dwSrcSize;  // size of the item once unpacked
  };

  // One directory entry.
  struct CVolEntry {
    enum {
      validEntry = 1,
      validFileData = 2,       // a file, not a folder
      validDirData = 4,        // packed with directory data
      validSrcAttributes = 8,  // m_dwSrcAttributes holds the source's attributes
    };
    DWORD m_dwEntryId : 24;  // pack order
    DWORD m_dwFlags : 8;
    DWORD m_ofFileData;       // chunk header, from the volume start; qelVolNoOffset when none
    DWORD m_odFileAlias;      // pool offset of the alias
    DWORD m_odDirData;        // pool offset of the length word; qelVolNoOffset when none
    DWORD m_odSrcName;        // pool offset of the source name (the alias's when the same)
    DWORD m_dwSrcSize;
    DWORD m_dwSrcAttributes;  // Windows attribute bits in bits 0-7
    FILETIME m_ftLastWriteTime;  // whole seconds
  };
};
static_assert(sizeof(qelCVolume::CVolHeader) == qelVolTrailerSize);
static_assert(sizeof(qelCVolume::CFileChunk) == qelVolChunkHeaderSize);
static_assert(sizeof(qelCVolume::CVolEntry) == qelVolEntrySize);

// The bytes a volume lives in. Reads and writes name their position, so that
// several users of one file never share a file position. Results: 1 or 0.
class QEL_API qelCVolMedium {
 public:
  virtual ~qelCVolMedium();
  virtual int GetSize(std::uint64_t* lpSize) = 0;
  // 1 only when every byte was read.
  virtual int ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) = 0;
  virtual int WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) = 0;
  virtual int SetSize(std::uint64_t dwSize) = 0;
  virtual int SetLastWriteTime(const FILETIME& ftTime) = 0;
};

// A disk file.
class QEL_API qelCVolDiskMedium : public qelCVolMedium {
 public:
  enum { modeRead = 0, modeCreate = 1, modeUpdate = 2 };
  int Open(LPCSTR lpszName, int nMode);
  void Close();
  int IsOpen() const;
  int GetSize(std::uint64_t* lpSize) override;
  int ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) override;
  int WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) override;
  int SetSize(std::uint64_t dwSize) override;
  int SetLastWriteTime(const FILETIME& ftTime) override;

 private:
  plat::PlainFile m_file;
};

// A growable block of tracked memory, for volumes built or checked in memory.
class QEL_API qelCVolMemoryMedium : public qelCVolMedium {
 public:
  qelCVolMemoryMedium() = default;
  qelCVolMemoryMedium(const void* lpData, std::size_t dwSize);
  ~qelCVolMemoryMedium() override;
  qelCVolMemoryMedium(const qelCVolMemoryMedium&) = delete;
  qelCVolMemoryMedium& operator=(const qelCVolMemoryMedium&) = delete;

  const BYTE* GetData() const { return m_lpData; }
  BYTE* GetData() { return m_lpData; }
  std::size_t GetLength() const { return m_dwSize; }
  FILETIME GetLastWriteTime() const { return m_ftLastWrite; }

  int GetSize(std::uint64_t* lpSize) override;
  int ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) override;
  int WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) override;
  int SetSize(std::uint64_t dwSize) override;
  int SetLastWriteTime(const FILETIME& ftTime) override;

 private:
  BYTE* m_lpData = nullptr;
  std::size_t m_dwSize = 0;
  std::size_t m_dwCapacity = 0;
  FILETIME m_ftLastWrite{0, 0};
};

// ---- Trailer ----

// Fills a trailer as written: text id, size, back offset, trailer size 64, the
// deflate GUID, the family GUID, version 10001, the close time, and last the CRC.
QEL_API void qelVolMakeTrailer(qelCVolume::CVolHeader& header, DWORD dwSize,
                               DWORD dwDirBackOffset, const FILETIME& ftClosed,
                               const GUID& guidFamily);
QEL_API void qelVolEncodeTrailer(const qelCVolume::CVolHeader& header, BYTE lpBytes[64]);
QEL_API void qelVolDecodeTrailer(const BYTE lpBytes[64], qelCVolume::CVolHeader& header);
// CRC-32 of the encoded trailer's bytes 4 to 63.
QEL_API DWORD qelVolTrailerCRC(const BYTE lpBytes[64]);

// The recognition test: 1 when the file ends in a readable volume, with its
// trailer and the volume start; 0 for anything else, and nothing is reported.
// The directory chunk must lie between the volume start and the trailer.
QEL_API int qelVolRecognise(qelCVolMedium& file, qelCVolume::CVolHeader* lpHeader,
                            std::uint64_t* lpofStart);
// The same test on a disk file opened for reading.
QEL_API int qelVolIsReadable(LPCSTR lpszPathName, qelCVolume::CVolHeader* lpHeader,
                             std::uint64_t* lpofStart);

// File position of the directory chunk.
QEL_API std::uint64_t qelVolDirectoryPosition(const qelCVolume::CVolHeader& header,
                                              std::uint64_t ofStart);

// A fresh random GUID (version 4).
QEL_API void qelVolNewGuid(GUID& guid);

// Appends the trailer of a volume begun at ofStart whose directory chunk lies at
// ofDirectory (a new family GUID, the current time), and sets the file's
// last-write time to the trailer's. Throws "volume write failed" when the write
// fails or the volume does not fit its 32-bit size or 24-bit back offset.
QEL_API void qelVolWriteTrailer(qelCVolMedium& file, std::uint64_t ofStart,
                                std::uint64_t ofDirectory, qelCVolume::CVolHeader* lpHeader);

// ---- Chunk headers ----

// A chunk header as written: "VF", no recovery bytes.
QEL_API void qelVolMakeChunk(qelCVolume::CFileChunk& chunk, int fPacked,
                             DWORD dwPackedSizeOrCRC, DWORD dwSrcSize);
QEL_API void qelVolEncodeChunk(const qelCVolume::CFileChunk& chunk, BYTE lpBytes[12]);
// 1 when the bytes begin "VF".
QEL_API int qelVolDecodeChunk(const BYTE lpBytes[12], qelCVolume::CFileChunk& chunk);
// Bytes stored after the header: the packed size, or the item size plus the recovery bytes.
QEL_API std::uint64_t qelVolChunkStoredSize(const qelCVolume::CFileChunk& chunk);
// 1 when the chunk at ofChunk (header and stored bytes) ends by ofLimit and, when
// compressed, claims no more bytes than its packed size can inflate to; callers
// check this before they allocate the item's size.
QEL_API int qelVolChunkFits(const qelCVolume::CFileChunk& chunk, std::uint64_t ofChunk,
                            std::uint64_t ofLimit);

// Appends one whole chunk and returns its header's position. Level index 0 to 5
// (0: stored); compressed data that comes out longer than the item is stored
// instead, with the CRC-32 of its bytes. Throws "write failed".
QEL_API std::uint64_t qelVolWriteChunk(qelCVolMedium& file, const void* lpData, DWORD dwSize,
                                       int nLevelIndex);
// Reads one whole chunk whose header lies at ofChunk and whose bytes must end by
// ofLimit: 1 with the item in a tracked block (null for 0 bytes) that the caller
// frees with qelMemFree, 0 when the chunk is not valid or cannot be read.
QEL_API int qelVolReadChunk(qelCVolMedium& file, std::uint64_t ofChunk, std::uint64_t ofLimit,
                            BYTE** lplpData, DWORD* lpdwSize);

// ---- Directory ----

QEL_API void qelVolEncodeEntry(const qelCVolume::CVolEntry& entry, BYTE lpBytes[36]);
QEL_API void qelVolDecodeEntry(const BYTE lpBytes[36], qelCVolume::CVolEntry& entry);

// Collects the entries and the string pool of a volume being written.
class QEL_API qelCVolDirBuilder {
 public:
  qelCVolDirBuilder() = default;
  ~qelCVolDirBuilder();
  qelCVolDirBuilder(const qelCVolDirBuilder&) = delete;
  qelCVolDirBuilder& operator=(const qelCVolDirBuilder&) = delete;

  // Appends the item's directory data (a length word, then the bytes) when there
  // is any, its alias, and its source name unless that is byte for byte the alias
  // (null: the alias); fills the entry's number and pool offsets, sets
  // validDirData when directory data was stored, and appends the entry.
  void Add(const qelCVolume::CVolEntry& entry, LPCSTR lpszAlias, LPCSTR lpszSrcName,
           const void* lpDirData, DWORD dwDirDataSize);
  DWORD GetCount() const;
  // The directory data: E, the entries, P, the pool; a tracked block the caller frees.
  BYTE* Encode(DWORD* lpdwSize) const;

 private:
  void Append(BYTE*& lpBlock, DWORD& dwSize, DWORD& dwCapacity, const void* lpData, DWORD dwBytes);
  BYTE* m_lpEntries = nullptr;
  DWORD m_dwEntryBytes = 0;
  DWORD m_dwEntryCapacity = 0;
  BYTE* m_lpPool = nullptr;
  DWORD m_dwPoolBytes = 0;
  DWORD m_dwPoolCapacity = 0;
};

// Writes the directory as one more chunk at the level index; returns its position.
QEL_API std::uint64_t qelVolWriteDirectory(qelCVolMedium& file, const qelCVolDirBuilder& builder,
                                           int nLevelIndex);

// A directory as read and checked: its entries (offsets still counted from the
// volume start) and its string pool. Every entry marked validEntry has its texts
// inside the pool with their terminating zero, its directory data inside the
// pool when marked, and its chunk header between the volume start and the trailer.
class QEL_API qelCVolDirectory {
 public:
  qelCVolDirectory() = default;
  ~qelCVolDirectory();
  qelCVolDirectory(const qelCVolDirectory&) = delete;
  qelCVolDirectory& operator=(const qelCVolDirectory&) = delete;

  // Reads and checks the directory of a recognised volume; 0 when it is not valid.
  int Read(qelCVolMedium& file, std::uint64_t ofStart, const qelCVolume::CVolHeader& header);
  // Checks directory data (copied) of a volume whose trailer lies dwVolumeSize
  // bytes after its start; 0 when it is not valid.
  int Parse(const BYTE* lpData, DWORD dwSize, DWORD dwVolumeSize);
  void Clear();

  DWORD GetCount() const { return m_dwCount; }
  void GetEntry(DWORD dwIndex, qelCVolume::CVolEntry& entry) const;
  // The entry array (E bytes) and the pool (P bytes) as stored.
  const BYTE* GetEntryBytes() const { return m_lpEntries; }
  const char* GetPool() const { return m_lpPool; }
  DWORD GetPoolSize() const { return m_dwPoolSize; }
  // Texts and directory data of an entry marked validEntry.
  LPCSTR GetAlias(const qelCVolume::CVolEntry& entry) const;
  LPCSTR GetSrcName(const qelCVolume::CVolEntry& entry) const;
  // Null when the entry has none.
  const BYTE* GetDirData(const qelCVolume::CVolEntry& entry, DWORD* lpdwSize) const;

 private:
  int Adopt(BYTE* lpBlock, DWORD dwSize, DWORD dwVolumeSize);
  BYTE* m_lpBlock = nullptr;
  const BYTE* m_lpEntries = nullptr;
  DWORD m_dwCount = 0;
  const char* m_lpPool = nullptr;
  DWORD m_dwPoolSize = 0;
};
