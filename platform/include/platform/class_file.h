// The class library's binary file and its file exception, over the system's file
// descriptors. Names may be written in Windows form: backslashes are folder
// separators, and a name not found as written is looked up without regard to case
// (NativePath). Failures of an open file are thrown as a pointer to a new
// CFileException (auto-delete; the catcher calls Delete). Open reports by its
// result and the optional exception object instead.
//
// Positions and lengths are the 32-bit values of the class library's interface;
// a longer file reports 0xFFFFFFFF as its length.
// Share flags are accepted and not enforced: the system has no mandatory locks,
// and the game runs as a single instance.
#pragma once
#include "platform/api.h"
#include <cstdint>
#include <string>

#include "platform/class_library.h"
#include "platform/class_time.h"
#include "platform/win_types.h"

// What a file's status query reports.
struct PLATFORM_API CFileStatus {
  CTime m_ctime;   // creation
  CTime m_mtime;   // last write
  CTime m_atime;   // last access
  std::uint64_t m_size;
  BYTE m_attribute;  // CFile::Attribute bits
  BYTE m_padding;
  char m_szFullName[MAX_PATH];  // the absolute path
};

class PLATFORM_API CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  // lOsError: the system's error number (errno), or -1 when there is none.
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);
  const CRuntimeClass* GetRuntimeClass() const override;

  // Back to no error, no system error and no name.
  void Clear();
  // The cause's text with the file's name.
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

  // The cause that a system error number stands for.
  static int OsErrorToException(LONG lOsError);
  // Throws a new exception for the system error (nothing for 0).
  static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = nullptr);

  static const CRuntimeClass classCFileException;

  int m_cause;
  LONG m_lOsError;
  std::string m_strFileName;
};

class PLATFORM_API CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,    // no text translation exists here: treated as binary
    typeBinary = 0x8000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr int hFileNull = -1;

  CFile();
  // Wraps an open descriptor; it is not closed at destruction.
  explicit CFile(int hFile);
  // Opens at once; a failure throws.
  CFile(LPCSTR lpszFileName, UINT nOpenFlags);
  // Closes an open file (without throwing).
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  const CRuntimeClass* GetRuntimeClass() const override;

  virtual DWORD GetPosition() const;
  // The last part of the path ("Save.dat"), its title without extension ("Save"),
  // and the whole path as set by Open (absolute) or SetFilePath.
  virtual std::string GetFileName() const;
  virtual std::string GetFileTitle() const;
  virtual std::string GetFilePath() const;
  virtual void SetFilePath(LPCSTR lpszNewName);

  // modeRead, modeWrite or modeReadWrite; modeCreate makes the file, emptied unless
  // modeNoTruncate is given; without it the file must exist. A folder cannot be
  // opened. On failure: 0, and pError (when given) gets the cause, the system error
  // and the name as given. An open file is closed first.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  // From begin, current or end; returns the new position.
  virtual LONG Seek(LONG lOff, UINT nFrom);
  virtual void SetLength(DWORD dwNewLen);
  virtual DWORD GetLength() const;
  // Up to nCount bytes; fewer only at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // All nCount bytes or an exception (diskFull when the system stops short).
  virtual void Write(const void* lpBuf, UINT nCount);
  // Closes without throwing.
  virtual void Abort();
  // Writes what the system holds for the file to the disk.
  virtual void Flush();
  virtual void Close();

  void SeekToBegin() { Seek(0, begin); }
  DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }

  // The open file's times, size and attributes, with the path as full name; 0 when closed.
  BOOL GetStatus(CFileStatus& rStatus) const;
  // The same for a name; 0 when nothing answers to it.
  static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
  // Sets the last write time (when not 0) and the access time (0: the last write
  // time) and the read-only attribute; the creation time cannot be set here.
  // Failures throw.
  static void SetStatus(LPCSTR lpszFileName, const CFileStatus& status);
  static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
  static void Remove(LPCSTR lpszFileName);

  static const CRuntimeClass classCFile;

  int m_hFile;  // the descriptor, or hFileNull
  BOOL m_bCloseOnDelete;
  std::string m_strFileName;
};
