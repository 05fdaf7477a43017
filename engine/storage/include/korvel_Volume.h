// Data volumes: the engine's archives. A volume is a run of chunks (one per
// stored item, then the directory) followed by a 64-byte trailer, found from
// the end of a file, so that it may stand alone or follow any other bytes.
// All numbers are little-endian. This header holds the records as they lie on
// disk and the functions that write and recognise trailers, chunk headers and
// directories, over byte buffers and the small file abstraction qelCVolMedium;
// the volume object qelCVolume that packs items into a volume and reads them
// back; and the item streams that write and read single chunks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Hash.h"
#include "korvel_Memory.h"
#include "korvel_Object.h"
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

// Open modes and pack levels of a volume.
constexpr int qelVolModeClosed = -1;
constexpr int qelVolModeRead = 0;
constexpr int qelVolModeWrite = 1;
constexpr int qelVolModeAppend = 2;  // begins a new volume at the end of an existing file
constexpr int qelVolPackPreserve = -1;  // for single items: the volume's own level
constexpr int qelVolPackFastest = 1;
constexpr int qelVolPackDefault = 2;
constexpr int qelVolPackSmallest = 3;

// The status of an item or of its source file. Times are UTC FILETIMEs; items keep
// whole seconds.
struct qelCVolStatus {
  FILETIME m_ctime;
  FILETIME m_mtime;
  FILETIME m_atime;
  std::uint64_t m_size;
  BYTE m_attribute;             // Windows attribute bits, 0x10 = folder
  char m_szFullName[MAX_PATH];  // empty: the source had no name
};

class qelCVolMedium;
class qelCVolDiskMedium;
class qelCVolDirectory;
class qelCVolDirBuilder;
namespace qelVolInternal {
class ReadStreamPool;
}

// One data volume, opened for reading or being written. Engine object: create it
// with qelNEW while the engine runs.
class QEL_API qelCVolume : public qelCObject {
  qelDECLARE_CLASS(qelCVolume)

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

  // One item stream; reached through the handles of the LowLevel operations.
  class CLLFile;

  qelCVolume();
  qelCVolume(qelCObject* lpParent, LPCSTR lpszName);
  ~qelCVolume() override;

  // Closes first when open. Read (nPack qelVolPackDefault): recognises the volume and
  // loads its directory; a file that is not a volume, or whose directory is damaged,
  // leaves the object closed without an exception. Write: creates or truncates the
  // file; append: begins a new volume at the end of an existing file (levels 1 to 3).
  // Throws "volume create failed (%s)" when the file cannot be opened for writing.
  void Open(LPCSTR lpszName, DWORD dwMode, int nPack);
  // The same on bytes the caller keeps alive until Close; write mode empties them.
  void Open(qelCVolMedium* lpFile, DWORD dwMode, int nPack);
  // Write mode: writes the directory and the trailer. Always: back to closed.
  void Close();
  int IsOpen() const { return m_nOpenMode != qelVolModeClosed; }
  int GetOpenMode() const { return m_nOpenMode; }

  // Packs one item from a file object (its bytes from position 0), or a folder entry
  // from a status with the folder bit and no file object. The status is lpStatus when
  // given, else what the file object reports.
  void FilePack(LPCSTR lpszDestAlias, qelCVolMedium* lpSrcFile, const void* lpDirData,
                DWORD dwDirDataSize, const qelCVolStatus* lpStatus, int nPack);
  // Packs one disk file or folder by path (null source name: the alias). Throws
  // "file not found (%s)" and "cannot open input file (%s)".
  void FilePack(LPCSTR lpszDestAlias, LPCSTR lpszSrcName, const void* lpDirData,
                DWORD dwDirDataSize, int nPack);
  // Writes one item to a disk file below the root (null: "."), named lpszDestName or,
  // without one, after its source name; restores its time and attributes. A folder
  // entry creates only the folders that lead to its path. A name that would lead out
  // of the root (".." parts, a leading separator without a root, a drive letter) is
  // refused with a log line and "create failed (%s)". A failed read removes the file.
  void FileUnpack(LPCSTR lpszSrcAlias, LPCSTR lpszDestRoot, LPCSTR lpszDestName);
  // Appends one item's bytes to a file object; a failed read leaves it as it was.
  void FileUnpack(LPCSTR lpszSrcAlias, qelCVolMedium* lpDstFile);
  // The same for the entry at an index (0 to GetEntryCount () - 1), so that entries
  // whose aliases another entry hides can be read too.
  void EntryUnpack(DWORD dwIndex, qelCVolMedium* lpDstFile);
  // Writes the entry at an index to a disk file as FileUnpack does, so that entries whose
  // aliases another entry hides are written from their own bytes.
  void EntryUnpack(DWORD dwIndex, LPCSTR lpszDestRoot, LPCSTR lpszDestName);
  int FileGetStatus(LPCSTR lpszAlias, qelCVolStatus& rStatus);
  const void* FileGetDirData(LPCSTR lpszAlias, DWORD* lpdwDataSize);
  int FileFind(LPCSTR lpszAlias);

  // The recognition test: 1 with the trailer and, when lpVolume is given, that medium
  // left open on the file, and the volume start; 0 for anything that is not a volume.
  static int IsReadable(LPCSTR lpszPathName, CVolHeader* lpHeader = nullptr,
                        qelCVolDiskMedium* lpVolume = nullptr, std::uint64_t* lpofStart = nullptr);
  // A text description of a file: "Not a volume\n\n" for anything else; for a volume its
  // trailer, its chunks and its entries, one line each.
  static void VerboseDesc(LPCSTR lpszPathName, std::string* strSummary, std::string* strChunks,
                          std::string* strEntries);
  // Whole seconds of a moment (the resolution items keep).
  static FILETIME WholeSeconds(const FILETIME& ftTime);

  // Item streams: connect to a file (kept open by the stream's own duplicate), then
  // (open, read ..., close) when reading or (create, write ..., close) when writing,
  // then disconnect. Reading at position 0 of a file that holds no chunk reads the
  // whole file. Failures throw "read failed" and "write failed".
  static qelHANDLE LowLevelConnectTo(qelCVolMedium* hFile, int fModeRead, int nPack);
  // The item's size. The chunk must end by ofLimit (default: the end of the file);
  // only without a limit may position 0 be a plain file. A failed open leaves the
  // stream closed.
  static DWORD LowLevelOpen(qelHANDLE hllFile, std::uint64_t ofFile,
                            std::uint64_t ofLimit = ~std::uint64_t{0});
  // Bytes delivered (a null buffer skips). A stored item whose bytes do not match
  // their CRC fails its last read with "read failed".
  static DWORD LowLevelRead(qelHANDLE hllFile, void* lpBuffer, DWORD dwBytes);
  // The new chunk's position.
  static std::uint64_t LowLevelCreate(qelHANDLE hllFile, int nPack);
  static void LowLevelWrite(qelHANDLE hllFile, const void* lpBuffer, DWORD dwBytes);
  static void LowLevelClose(qelHANDLE hllFile, const void* lpRecovery, DWORD dwBytes);
  static qelHANDLE LowLevelDisconnect(qelHANDLE hllFile);  // always 0
  // Index into the packer's level table, or -1 for a level that has none.
  static int TranslatePackLevel(int nPack);

  // The directory of a volume opened for reading.
  DWORD GetEntryCount() const;
  int GetEntry(DWORD dwIndex, CVolEntry& rEntry) const;
  LPCSTR GetEntryAlias(const CVolEntry& entry) const;
  LPCSTR GetEntrySrcName(const CVolEntry& entry) const;
  // 1 with the entry (and its index) that the alias finds, letters A-Z without case.
  int FindEntry(LPCSTR lpszAlias, CVolEntry* lpEntry, DWORD* lpdwIndex);
  // The file position of an item's chunk header.
  std::uint64_t GetItemPosition(const CVolEntry& entry) const;
  // The chunk header of an item with data; 0 when it cannot be read or does not fit.
  int GetItemChunk(const CVolEntry& entry, CFileChunk& rChunk);
  // The trailer of the volume opened for reading, or of the one last written.
  const CVolHeader& GetHeader() const { return m_Header; }
  std::uint64_t GetVolumeStart() const { return m_ofVolumeStart; }
  // The trailer's position: items must end by it.
  std::uint64_t GetVolumeEnd() const;
  qelCVolMedium* GetFile() const { return m_hVolume; }
  // Read mode: the item streams kept for reading this volume's items (null otherwise).
  const std::shared_ptr<qelVolInternal::ReadStreamPool>& GetReadStreams() const { return m_lpReadStreams; }
  DWORD GetPoolSize() const;
  DWORD GetEntryBytes() const;
  DWORD GetAliasTableMemory() const;

  // The class window procedure: mounts every volume that "Volume"/"Path" finds on
  // the window's creation message, dismounts them all on its destruction; lets
  // every message continue.
  static void m_rtcqelCVolumeWinProc(qelCClass::CExData* lpExData);

 private:
  void OpenRead(int nPack);
  void OpenWrite(int nPack, LPCSTR lpszName);
  void Release();
  int Lookup(LPCSTR lpszAlias, CVolEntry& rEntry);
  void PackEntry(LPCSTR lpszDestAlias, qelCVolMedium* lpSrcFile, const void* lpDirData,
                 DWORD dwDirDataSize, const qelCVolStatus& status, int nPack);
  // Streams the item's bytes to the sink, checking them against the entry first.
  void ReadItem(const CVolEntry& entry, qelCVolMedium& sink, std::uint64_t ofSink, LPCSTR lpszSinkName);
  void UnpackToDisk(const CVolEntry& entry, LPCSTR lpszDestRoot, LPCSTR lpszDestName);

  qelCVolDirectory* m_lpDirectory;  // read mode
  qelCVolDirBuilder* m_lpBuilder;   // write mode
  qelCHash<LPCSTR, DWORD>* m_lpEntryHash;  // alias (in the pool) to entry index, read mode
  int m_nOpenMode;
  qelHANDLE m_hllStream;
  qelCVolMedium* m_hVolume;         // the volume's bytes; null when closed
  qelCVolDiskMedium* m_lpOwnFile;   // the file opened by name, owned
  DWORD m_dwNumEntries;
  std::uint64_t m_ofVolumeStart;    // ~0 when closed
  CVolHeader m_Header;
  std::shared_ptr<qelVolInternal::ReadStreamPool> m_lpReadStreams;  // read mode
};
static_assert(sizeof(qelCVolume::CVolHeader) == qelVolTrailerSize);
static_assert(sizeof(qelCVolume::CFileChunk) == qelVolChunkHeaderSize);
static_assert(sizeof(qelCVolume::CVolEntry) == qelVolEntrySize);

// The bytes a volume lives in. Reads and writes name their position, so that
// several users of one file never share a file position. Results: 1 or 0.
class QEL_API qelCVolMedium {
 public:
  virtual ~qelCVolMedium();
  // A new object on the same bytes with a lifetime of its own, which the caller
  // deletes; null when none can be made.
  virtual qelCVolMedium* Duplicate() = 0;
  // The status of a named file; 0 when the medium has none.
  virtual int GetStatus(qelCVolStatus& rStatus);
  virtual int GetSize(std::uint64_t* lpSize) = 0;
  // 1 only when every byte was read.
  virtual int ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) = 0;
  virtual int WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) = 0;
  virtual int SetSize(std::uint64_t dwSize) = 0;
  virtual int SetLastWriteTime(const FILETIME& ftTime) = 0;
};

// A disk file. Duplicates share the one open file, which stays open until the
// last of them is closed or deleted: every item stream of a mounted volume is a
// duplicate, and opening an item costs no system call of its own.
class QEL_API qelCVolDiskMedium : public qelCVolMedium {
 public:
  enum { modeRead = 0, modeCreate = 1, modeUpdate = 2 };
  int Open(LPCSTR lpszName, int nMode);
  void Close();
  int IsOpen() const;
  qelCVolMedium* Duplicate() override;
  // Size, times and attributes of the open file; the full name of the name it was opened by.
  int GetStatus(qelCVolStatus& rStatus) override;
  int GetSize(std::uint64_t* lpSize) override;
  int ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) override;
  int WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) override;
  int SetSize(std::uint64_t dwSize) override;
  int SetLastWriteTime(const FILETIME& ftTime) override;

 private:
  std::shared_ptr<plat::PlainFile> m_file;  // null when closed
  std::string m_strName;
};

// A file that keeps nothing of what is written to it and only counts how far the
// writes reached: for reading items back whole to check them.
class QEL_API qelCVolCountingMedium : public qelCVolMedium {
 public:
  qelCVolMedium* Duplicate() override { return nullptr; }
  int GetSize(std::uint64_t* lpSize) override { return *lpSize = m_dwSize, 1; }
  int ReadAt(std::uint64_t, void*, DWORD) override { return 0; }
  int WriteAt(std::uint64_t ofPosition, const void*, DWORD dwBytes) override {
    if (ofPosition + dwBytes > m_dwSize) m_dwSize = ofPosition + dwBytes;
    return 1;
  }
  int SetSize(std::uint64_t dwSize) override { return m_dwSize = dwSize, 1; }
  int SetLastWriteTime(const FILETIME&) override { return 1; }
  std::uint64_t m_dwSize = 0;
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

  // A view on this medium, which must outlive it.
  qelCVolMedium* Duplicate() override;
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
// frees with qelMemFree, 0 when the chunk is not valid, cannot be read or, stored,
// does not match its CRC.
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
