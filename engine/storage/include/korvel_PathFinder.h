// The path finder: walks folders for files (and, on request, folders) described by
// five lists of patterns, one path per call; and the collection of a consecutively
// numbered series of files.
#pragma once
#include <string>
#include <vector>

#include "korvel_Base.h"
#include "korvel_String.h"  // the tokenizer flags of SetTokenizationMethod
#include "platform/find_data.h"

// Lists are texts of patterns split by ";" or "," (SetTokenizationMethod changes
// that). Names are matched with qelStrMatch, without regard to case.
//   path list:       folders to search; their files, and their subfolders' files where
//                    the recursion filter lets the walk descend. An empty text is ".".
//   file filter:     a file is returned when its name matches one of these.
//   folder filter:   a folder is returned when its name matches one of these, after
//                    its contents when the walk descended into it.
//   recursion filter: the walk descends into folders whose names match one of these.
//   direct list:     searched after the path list, each pattern as it stands (a folder
//                    part, then a name pattern); every file that answers is returned,
//                    never a folder.
// Entries of a folder come in name order (without regard to case), so every walk
// over the same tree gives the same sequence. Paths are joined with the separator
// of the pattern's own form ('\' for a Windows-form pattern, else '/'); a result
// that begins with "./" or ".\" loses those two characters.
class QEL_API qelCPathFinder {
 public:
  // Every file below the current folder: ".", "*", no folder filter, "*", no direct list.
  qelCPathFinder();
  // Null lists are empty.
  qelCPathFinder(LPCSTR lpszPathList, LPCSTR lpszFileFilterList, LPCSTR lpszFolderFilterList,
                 LPCSTR lpszRecursionFilterList, LPCSTR lpszDirectPathList);
  ~qelCPathFinder();
  qelCPathFinder(const qelCPathFinder&) = delete;
  qelCPathFinder& operator=(const qelCPathFinder&) = delete;

  // The tokenizer's arguments (qelStrTokAlloc) for splitting the lists; takes effect
  // at the first FindNext.
  void SetTokenizationMethod(LPCSTR lpszHardDelimiter, LPCSTR lpszSoftDelimiter, LPCSTR lpszTrimAtOutput,
                             LPCSTR lpszIgnoreAtInput, LPCSTR lpszQuoteComment, LPCSTR lpszEndOfString,
                             DWORD dwFlags);

  // The next path, or null at the end; valid until the next call. Calling again
  // after the end is a failed check that gives null again.
  LPCSTR FindNext();
  // The description of the entry just returned; null (after a check) at the end or
  // before the first result.
  const WIN32_FIND_DATA* GetFindData() const;
  int GetNumFound() const { return m_nFound; }

 private:
  // The tokenizer's arguments; an empty set is no set.
  struct StrTokParams {
    std::string m_lpszHardDelimiter, m_lpszSoftDelimiter, m_lpszTrimAtOutput, m_lpszIgnoreAtInput,
        m_lpszQuoteComment, m_lpszEndOfString;
    DWORD m_dwFlags = 0;
  };
  // One open folder search: its entries, the next one to look at, and the length of
  // m_szSubPath before the walk entered this level.
  struct CStackCell {
    std::vector<WIN32_FIND_DATA> m_hFindFile;
    std::size_t m_nNext = 0;
    std::size_t m_nRetstorePos = 0;
    // The entry taken last.
    const WIN32_FIND_DATA& FindData() const { return m_hFindFile[m_nNext - 1]; }
  };

  void Tokenize();
  LPSTR* Split(LPCSTR lpszList) const;
  void OpenLevel(const std::string& strFolder, const std::string& strNamePattern, std::size_t nRestorePos);
  LPCSTR Result(const WIN32_FIND_DATA& data);
  std::string Join(const std::string& a, const std::string& b) const;

  LPSTR m_lpszPathList = nullptr;
  LPSTR m_lpszFileFilterList = nullptr;
  LPSTR m_lpszFolderFilterList = nullptr;
  LPSTR m_lpszRecursionFilterList = nullptr;
  LPSTR m_lpszDirectPathList = nullptr;
  LPSTR* m_lplpszPathList = nullptr;
  LPSTR* m_lplpszFileFilterList = nullptr;
  LPSTR* m_lplpszFolderFilterList = nullptr;
  LPSTR* m_lplpszRecursionFilterList = nullptr;
  LPSTR* m_lplpszDirectPathList = nullptr;
  int m_bTokenized = 0;
  int m_bDirectEnabled = 0;
  int m_bNowInVolumes = 0;  // kept for the volume finder's use; the finder ignores it
  int m_bDone = 0;
  int m_nFound = 0;
  int m_bHaveResult = 0;
  LPSTR* m_lplpszIterPath = nullptr;
  char m_cSeparator = '/';
  std::string m_szSubPath;
  std::string m_szFindResult;
  WIN32_FIND_DATA m_FindResultData{};
  StrTokParams m_TokParams;
  std::vector<CStackCell> m_lpStack;
};

// The files of lpszDirectory (not its subfolders) whose names match lpszFilter,
// when they form one series: a shared beginning, then a decimal number (at least
// one digit) up to the end or a '.', the numbers running on by one. The paths in
// the order of their numbers, as a token array (qelStrTokAlloc's layout); an
// empty array when the files are no such series; fewer than two files are
// returned as they are. Free it with qelNumFilesFree.
QEL_API LPSTR* qelNumFilesAlloc(LPCSTR lpszDirectory, LPCSTR lpszFilter);
// Frees the array; returns null.
QEL_API LPSTR* qelNumFilesFree(LPSTR* lplpszFilePathNames);
