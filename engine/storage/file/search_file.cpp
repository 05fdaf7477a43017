// The file that finds relative names in the current folder and along search paths.
#include "korvel_Diag.h"
#include "korvel_File.h"
#include "korvel_Tools.h"
#include "platform/files.h"
#include "platform/process.h"
#include "strings/path_names.h"

// Opens files by name and remembers the full path that worked. Open tries an absolute name as it
// stands; a relative one goes to the current folder and, when searching, on to the folders set
// with SetPath, in table order. Each try runs through OpenAndSetFileName, which stores the path on
// success and clears it on failure, so GetOpenedFileName matches the latest attempt.
qelCFile::qelCFile() = default;

qelCFile::~qelCFile() = default;

void qelCFile::Close() {
  // Cleared first, so the name is gone even if CFile::Close throws.
  m_szOpenedFileName.clear();
  CFile::Close();
}

BOOL qelCFile::OpenAndSetFileName(LPCSTR lpszFullPath, UINT nOpenFlags, CFileException* pError) {
  if (CFile::Open(lpszFullPath, nOpenFlags, pError)) {
    m_szOpenedFileName = lpszFullPath;
    return 1;
  }
  m_szOpenedFileName.clear();
  return 0;
}

std::string qelCFile::GetCurrentPath() {
  std::string path = plat::CurrentFolder();
  // An unknown current folder becomes ".", which also keeps path.back() below from meeting an
  // empty string.
  if (path.empty()) path = ".";
  qelDirBackSlash(path);
  qelCHECK_TEXT(path.back() == '/' || path.back() == '\\', "szCurrentPath ends with a backslash", nullptr,
                qelMsgUnexpectedValue);
  return path;
}

void qelCFile::SetPath(int nPathNumber, LPCSTR lpszPath) {
  qelCHECK_TEXT(lpszPath != 0, "lpszPath!=0", nullptr, qelMsgInvalidStringPointer);
  qelCHECK_TEXT(nPathNumber >= 0 && nPathNumber < MAX_PATHS_NUM, "nPathNumber>=0&&nPathNumber<MAX_PATHS_NUM",
                nullptr, qelMsgOutOfRange);
  if (!lpszPath || !plat::IsReadableString(lpszPath) || nPathNumber < 0 || nPathNumber >= MAX_PATHS_NUM)
    return;
  std::string path = lpszPath;
  // Open joins folder and name directly, so the stored path needs its closing separator.
  qelDirBackSlash(path);
  m_szPathsTable[nPathNumber] = path;
}

std::string qelCFile::GetPath(int nPathNumber) {
  qelCHECK_TEXT(nPathNumber >= 0 && nPathNumber < MAX_PATHS_NUM, "nPathNumber>=0&&nPathNumber<MAX_PATHS_NUM",
                nullptr, qelMsgOutOfRange);
  // An index out of range gives the same empty string as a slot that was not set.
  if (nPathNumber < 0 || nPathNumber >= MAX_PATHS_NUM) return std::string();
  return m_szPathsTable[nPathNumber];
}

BOOL qelCFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError, int nSearchFlag) {
  qelCHECK_TEXT(nSearchFlag == SEARCH_NO || nSearchFlag == SEARCH_YES,
                "nSearchFlag==qelCFile::SEARCH_NO|| nSearchFlag==qelCFile::SEARCH_YES", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_BASE(lpszFileName != 0, nullptr, qelMsgInvalidStringPointer);
  if (!lpszFileName || !plat::IsReadableString(lpszFileName)) {
    m_szOpenedFileName.clear();
    // CFile::Open is not reached on this path, so the error is filled in by hand.
    if (pError) {
      pError->m_cause = CFileException::badPath;
      pError->m_lOsError = -1;
      pError->m_strFileName.clear();
    }
    return 0;
  }
  const bool absolute = IsFileNameAbsolute(lpszFileName) != 0;
  // Creating does not search: if the current folder failed, the file could otherwise be created in
  // a search folder.
  if (nSearchFlag == SEARCH_YES && !absolute && !(nOpenFlags & modeCreate)) {
    if (OpenAndSetFileName((GetCurrentPath() + lpszFileName).c_str(), nOpenFlags, pError)) return 1;
    // Empty slots are skipped. Each failed try passes the same pError, so it is not a record of
    // all the folders tried.
    for (const std::string& path : m_szPathsTable)
      if (!path.empty() && OpenAndSetFileName((path + lpszFileName).c_str(), nOpenFlags, pError)) return 1;
    return 0;
  }
  std::string name = absolute ? std::string(lpszFileName) : GetCurrentPath() + lpszFileName;
  return OpenAndSetFileName(name.c_str(), nOpenFlags, pError);
}

std::string qelCFile::GetOpenedFileName() {
  qelCHECK_TEXT(!m_szOpenedFileName.empty(), "m_szOpenedFileName.GetLength()>0",
                "Cannot give file name because the file is not opened.", qelMsgAssertionFailed);
  return m_szOpenedFileName;
}

BOOL qelCFile::IsFileNameAbsolute(LPCSTR lpszFileName) {
  return lpszFileName && qelpath::IsAbsolute(lpszFileName) ? 1 : 0;
}
