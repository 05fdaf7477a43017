// Mounted volumes and the engine's file class over them.
//
// Mounting opens a data volume for reading and enters each of its aliases into
// one alias table shared by all mounted volumes (letters A-Z without case). When
// two volumes hold the same alias, the one whose trailer was written later keeps
// it; with equal times the volume mounted last. qelCVolFile opens a name from the
// mounted volumes first and from the disk second (disk names without regard to
// case), reads items forward only, and may keep written files and cached copies
// in a cache folder. Its static part also offers whole-file operations by name, a
// finder over volume aliases and then disk files, and a listing of all aliases.
//
// Mounting and the volume objects need the running engine (qelIsEngineInitialized).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "korvel_Hash.h"
#include "korvel_Volume.h"
#include "platform/class_file.h"
#include "platform/find_data.h"

// The "every volume" argument of Mount and Dismount.
#define qelVOLFILE_ALL (reinterpret_cast<LPCSTR>(static_cast<std::intptr_t>(-1)))

class QEL_API qelCVolFile : public CFile {
 public:
  // Open flag: never fall back to a disk file.
  static constexpr UINT openExact = 0x80000000u;
  // Volumes that can be mounted at once.
  static constexpr DWORD kMaxVolumes = 64;

  // One mounted volume.
  struct CVolInfo {
    qelCVolume* m_lpVolume;  // opened for reading
    DWORD m_dwRefCount;      // 1 while mounted
    LPSTR m_lpszFullPath;    // owned (tracked block)
  };
  // Where an alias of the alias table lies.
  struct CFileInfo {
    qelCVolume* m_lpVolume;
    DWORD m_dwEntry;  // index of the entry in the volume's directory
  };
  // One alias with its source name and directory data (null when it has none), all
  // pointing into the volume's string pool: valid while the volume is mounted.
  struct CDirEntry {
    LPCSTR m_lpszAlias;
    LPCSTR m_lpszSrc;
    const void* m_lpData;
  };
  using CAliasTable = qelCHash<LPCSTR, CFileInfo>;

  // Asserts that the engine runs.
  qelCVolFile();
  // Opens at once; a failure throws a new CFileException.
  qelCVolFile(LPCSTR lpszAlias, DWORD dwOpenFlags);
  // Closes an opened item; a plain file is closed by the CFile part.
  ~qelCVolFile() override;
  qelCVolFile(const qelCVolFile&) = delete;
  qelCVolFile& operator=(const qelCVolFile&) = delete;

  const CRuntimeClass* GetRuntimeClass() const override;
#if defined(QEL_DIAGNOSTIC)
  virtual void AssertValid() const;
  // Appends the object's state as text.
  virtual void Dump(std::string& strDump) const;
#endif
  DWORD GetPosition() const override;
  // Flags 0 (reading) or modeWrite, share and binary flags, openExact. An alias of
  // the mounted volumes opens its item (folders and empty items do not open);
  // any other name a disk file. 1 or 0; on failure pException (when given) gets
  // the cause, the system error and the name: an item whose chunk is damaged is
  // hardIO with EIO (it is there, so no disk file may stand in for it), an empty
  // item fileNotFound with ENODATA, a folder, or a name no volume holds with
  // openExact, fileNotFound with ENOENT.
  BOOL Open(LPCSTR lpszName, UINT nOpenFlags, CFileException* pException = nullptr) override;
  // An item seeks forward only: a target before the current position is a failed
  // check and leaves the position as it was.
  LONG Seek(LONG lOff, UINT nFrom) override;
  DWORD GetLength() const override;
  // At most the bytes left; a null buffer skips that many bytes.
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Abort() override;
  void Flush() override;
  // A written item gets its chunk header here.
  void Close() override;

  // A null folder switches caching off. With fRestoreSubfolders cached copies keep
  // the folders of their source names.
  virtual void SetCachePath(LPCSTR lpszPath, int fRestoreSubfolders);
  // Of an item: the alias as full name, the entry's attributes, time and size.
  virtual BOOL GetStatus(CFileStatus& rStatus) const;
  // The item's directory data and its size, or null when it has none.
  virtual const void* GetDirDataPtr(DWORD* lpdwDataSize);

  // A volume file by path, or qelVOLFILE_ALL for every file that the parameter
  // "Volume"/"Path" finds. 1 when a volume was mounted or was already mounted.
  static int Mount(LPCSTR lpszName);
  // Every file that the pattern list ("dir/*.vol;*.v01") finds, in name order;
  // 1 when any of them returned 1.
  static int MountPathList(LPCSTR lpszPathList);
  // 1 when a volume was removed (for qelVOLFILE_ALL: when any was mounted).
  static int Dismount(LPCSTR lpszName);

  // Whole-file operations by name.
  static BOOL GetStatus(LPCSTR lpszAlias, CFileStatus& rStatus);
  static UINT Read(LPCSTR lpszAlias, void* lpBuf, UINT nCount);
  // 1 when the name opened for writing and took every byte.
  static BOOL Write(LPCSTR lpszAlias, const void* lpBuf, UINT nCount);
  static BOOL Exist(LPCSTR lpszAlias);
  // The full path of the mounted volume whose item the alias names, or null when no
  // volume lists it; valid while that volume is mounted. Names the volume of an item
  // that is listed but does not open or read (a damaged chunk).
  static LPCSTR VolumeOf(LPCSTR lpszAlias);

  // The finder: aliases of the mounted volumes, then disk files that no volume
  // holds. One finder at a time; mounting waits until it is closed. With
  // delimiters the pattern's part up to its last delimiter is the folder, the rest
  // the name pattern.
  static qelHANDLE FindFirst(LPCSTR lpszMatch, LPCSTR lpszDelimiters);
  static int FindNext(qelHANDLE hFinder, CFileStatus& rStatus);
  static int FindNext(qelHANDLE hFinder, WIN32_FIND_DATA& rFindData);
  // The full name of the next status, or null at the end.
  static LPCSTR FindNext(qelHANDLE hFinder);
  // The number of names found.
  static DWORD FindClose(qelHANDLE hFinder);

  // One record per alias, then an all-null record; *lpdwSize counts them all. The
  // caller frees the array with qelMemFree.
  static CDirEntry* GetDir(DWORD* lpdwSize);
  static CDirEntry GetDirEntry(LPCSTR lpszAlias);

  static const CRuntimeClass classqelCVolFile;

  static CVolInfo m_Volumes[kMaxVolumes];
  static DWORD m_dwVolumesNum;
  static CAliasTable* m_lpFiles;
  static DWORD m_dwNumOfFinders;

 protected:
  qelHANDLE m_hllFile;      // item stream; 0 when none
  int m_fModeRead;          // 1 reading, 0 writing an item
  int m_fEmulation;         // a plain disk file is open through the CFile part
  DWORD m_dwLength;
  DWORD m_dwPosition;
  qelCVolume* m_lpVolume;   // volume of the opened item
  const qelCVolume::CVolEntry* m_lpEntry;  // &m_Entry while an item is open
  int m_fCache;
  int m_fCacheSubfolders;
  char m_szCachePath[MAX_PATH];
  qelCVolume::CVolEntry m_Entry;
  std::string m_strAlias;  // the item's alias, kept apart from the volume's pool
  // The volume's kept read streams, where the item's stream goes back on closing;
  // empty for a stream of its own (a cached copy, an item being written).
  std::weak_ptr<qelVolInternal::ReadStreamPool> m_ReadStreams;

 private:
  BOOL OpenPlain(LPCSTR lpszName, int fWrite, CFileException* pException);
  BOOL OpenItem(const CFileInfo& info, int fWrite);
  void ResetItem();
  // The cache path of a source name; 0 when there is none (no cache folder, or a
  // name that would lead out of it).
  int MakeCachePath(LPCSTR lpszSrcName, std::string& strPath) const;
  int CheckIfCached(LPCSTR lpszSrcName, std::string& strPath, WIN32_FIND_DATA* lpFindData) const;
};
