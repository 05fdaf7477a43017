// Files opened along search paths, and whole files mapped into memory behind an
// engine handle.
#pragma once
#include <string>

#include "korvel_Base.h"
#include "korvel_Memory.h"
#include "platform/class_file.h"

// The class library's file with name resolution: a relative name is tried in the
// current folder and then along up to 16 search paths, and the name that opened is
// remembered. A name is absolute when it starts with '/' or '\' or has a drive
// ("C:..."). Folder texts end with the separator of their own form: '\' for a
// Windows-form text (one holding '\' or a drive), '/' for the system's own.
class QEL_API qelCFile : public CFile {
 public:
  enum {
    MAX_PATHS_NUM = 16,
    MAX_PATH_LENGTH = 4096,
    SEARCH_NO = 0,
    SEARCH_YES = 1,
  };

  qelCFile();
  ~qelCFile() override;

  // The class library's three-argument Open stays as it is.
  using CFile::Open;
  // Empties the opened name and closes the file.
  void Close() override;

  // Opens exactly lpszFullPath; remembers it on success, empties the opened name on failure.
  virtual BOOL OpenAndSetFileName(LPCSTR lpszFullPath, UINT nOpenFlags, CFileException* pError);
  // The process's current folder with a trailing separator ("./" when it cannot be read).
  virtual std::string GetCurrentPath();
  // Search path nPathNumber (0 to 15) becomes lpszPath with a trailing separator;
  // an empty text clears it.
  virtual void SetPath(int nPathNumber, LPCSTR lpszPath);
  // The stored search path ("" when unset or out of range).
  virtual std::string GetPath(int nPathNumber);
  // SEARCH_YES with a relative name and no modeCreate: the current folder first,
  // then each search path that is set, in order; the first that opens wins.
  // Otherwise one attempt: an absolute name as it stands, a relative one in the
  // current folder. 1 on success, else 0 with pError (when given) filled by the
  // last attempt.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError, int nSearchFlag);
  // The full name last opened ("" when closed, after a check).
  virtual std::string GetOpenedFileName();

  static BOOL IsFileNameAbsolute(LPCSTR lpszFileName);

 protected:
  std::string m_szCurrentPath;  // kept for the layout; no operation uses it
  std::string m_szPathsTable[MAX_PATHS_NUM];
  std::string m_szOpenedFileName;
};

// qelFileMapOpen modes: exactly one of read, create and modify, plus random access
// when the view is read out of order (otherwise reading is announced as sequential).
constexpr int qelFileMapRead = 1;     // an existing file, read-only view; dwSize must be 0
constexpr int qelFileMapCreate = 2;   // created or emptied, then dwSize bytes long (not 0)
constexpr int qelFileMapModify = 4;   // dwSize 0: an existing file as it is;
                                      // else created or emptied, then dwSize bytes long
constexpr int qelFileMapRandom = 0x100;

// A map handle over the whole file (or dwSize bytes), or 0 on failure. Files of
// 0 bytes or of more than 4 GB cannot be mapped.
QEL_API qelHANDLE qelFileMapOpen(LPCSTR lpszName, int nMode, DWORD dwSize);
// Ends the view and closes the file, first setting its length to dwSize unless
// that is 0xFFFFFFFF (no change).
QEL_API void qelFileMapClose(qelHANDLE hFile, DWORD dwSize);
// The mapped size and the view's address (0 / null for a handle that is not a map).
QEL_API DWORD qelFileMapSize(qelHANDLE hFile);
QEL_API void* qelFileMapPtr(qelHANDLE hFile);
