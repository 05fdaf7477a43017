// The path finder's walk: one folder search per level, a stack of them, and the
// five pattern lists deciding what is returned and where the walk descends.
#include <cstring>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Memory.h"
#include "korvel_PathFinder.h"
#include "korvel_String.h"
#include "platform/files.h"
#include "strings/path_names.h"

using qelpath::IsSeparator;

namespace {

// Walks folder trees depth first and hands out one matching path for each call of FindNext. The
// constructor copies the five lists as text; they are split at the first FindNext, so
// SetTokenizationMethod has to be called before that. m_lpStack holds one folder listing for each
// open level, and m_szSubPath the path from the current start folder down to the deepest one. The
// path list is walked first; the direct list follows, with each pattern searched in its own folder
// without descending.
LPSTR CopyText(LPCSTR lpszText) {
  if (!lpszText) return nullptr;
  std::size_t length = std::strlen(lpszText);
  auto* copy = static_cast<LPSTR>(
      qelMemAlloc(static_cast<DWORD>(length + 1), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  if (copy) std::memcpy(copy, lpszText, length + 1);
  return copy;
}

// The first pattern of the list that matches the name decides; an empty list matches nothing.
bool Matches(LPSTR* lplpszPatterns, LPCSTR lpszName) {
  if (!lplpszPatterns) return false;
  for (LPSTR* p = lplpszPatterns; *p; ++p)
    if (qelStrMatch(*p, lpszName, 0, 0)) return true;
  return false;
}

// "\"a\"+\"b\"", or "NULL" for a list without patterns.
std::string Describe(LPSTR* lplpszPatterns) {
  if (!lplpszPatterns || !*lplpszPatterns) return "NULL";
  std::string text;
  for (LPSTR* p = lplpszPatterns; *p; ++p) {
    if (p != lplpszPatterns) text += '+';
    text += '"';
    text += *p;
    text += '"';
  }
  return text;
}

// The drive and folder of a pattern: up to its last separator, or its drive.
std::string FolderPart(const std::string& pattern) {
  std::size_t slash = pattern.find_last_of("/\\");
  if (slash != std::string::npos) return pattern.substr(0, slash + 1);
  if (qelpath::HasDrive(pattern)) return pattern.substr(0, 2);
  return std::string();
}

}  // namespace

// Returns the files of the current folder and those below it. Folders are entered through the
// recursion pattern "*" but not returned, as their own filter is null.
qelCPathFinder::qelCPathFinder() : qelCPathFinder(".", "*", nullptr, "*", nullptr) {}

qelCPathFinder::qelCPathFinder(LPCSTR lpszPathList, LPCSTR lpszFileFilterList, LPCSTR lpszFolderFilterList,
                               LPCSTR lpszRecursionFilterList, LPCSTR lpszDirectPathList)
    : m_lpszPathList(CopyText(lpszPathList)),
      m_lpszFileFilterList(CopyText(lpszFileFilterList)),
      m_lpszFolderFilterList(CopyText(lpszFolderFilterList)),
      m_lpszRecursionFilterList(CopyText(lpszRecursionFilterList)),
      m_lpszDirectPathList(CopyText(lpszDirectPathList)) {
  m_TokParams.m_lpszHardDelimiter = ";,";
  m_TokParams.m_dwFlags = qelSTRSKIPEMPTY;
}

// Tokenize frees the texts once they are split, so an object holds its texts before the first
// FindNext and its token arrays afterwards. Testing each pointer covers both states.
qelCPathFinder::~qelCPathFinder() {
  while (!m_lpStack.empty()) m_lpStack.pop_back();
  for (LPSTR** lists : {&m_lplpszPathList, &m_lplpszFileFilterList, &m_lplpszFolderFilterList,
                        &m_lplpszRecursionFilterList, &m_lplpszDirectPathList})
    if (*lists) *lists = qelStrTokFree(*lists);
  for (LPSTR* text : {&m_lpszPathList, &m_lpszFileFilterList, &m_lpszFolderFilterList,
                      &m_lpszRecursionFilterList, &m_lpszDirectPathList})
    if (*text) *text = static_cast<LPSTR>(qelMemFree(*text));
}

// Replaces all the settings at once: a null argument clears its character set and does not keep
// the former one. After the first FindNext the lists are already split and a call changes nothing
// in them.
void qelCPathFinder::SetTokenizationMethod(LPCSTR lpszHardDelimiter, LPCSTR lpszSoftDelimiter,
                                           LPCSTR lpszTrimAtOutput, LPCSTR lpszIgnoreAtInput,
                                           LPCSTR lpszQuoteComment, LPCSTR lpszEndOfString, DWORD dwFlags) {
  auto set = [](LPCSTR text) { return text ? std::string(text) : std::string(); };
  m_TokParams.m_lpszHardDelimiter = set(lpszHardDelimiter);
  m_TokParams.m_lpszSoftDelimiter = set(lpszSoftDelimiter);
  m_TokParams.m_lpszTrimAtOutput = set(lpszTrimAtOutput);
  m_TokParams.m_lpszIgnoreAtInput = set(lpszIgnoreAtInput);
  m_TokParams.m_lpszQuoteComment = set(lpszQuoteComment);
  m_TokParams.m_lpszEndOfString = set(lpszEndOfString);
  m_TokParams.m_dwFlags = dwFlags;
}

// A null list stays null, which Matches takes as a filter that accepts nothing.
LPSTR* qelCPathFinder::Split(LPCSTR lpszList) const {
  if (!lpszList) return nullptr;
  const StrTokParams& t = m_TokParams;
  return qelStrTokAlloc(lpszList, t.m_lpszHardDelimiter.c_str(), t.m_lpszSoftDelimiter.c_str(),
                        t.m_lpszTrimAtOutput.c_str(), t.m_lpszIgnoreAtInput.c_str(), t.m_lpszQuoteComment.c_str(),
                        t.m_lpszEndOfString.c_str(), t.m_dwFlags);
}

void qelCPathFinder::Tokenize() {
  m_bTokenized = 1;
  // An empty path list means the current folder, while a null one means no start folder at all and
  // leaves the direct list to be searched.
  m_lplpszPathList = Split(m_lpszPathList && !*m_lpszPathList ? "." : m_lpszPathList);
  m_lplpszFileFilterList = Split(m_lpszFileFilterList);
  m_lplpszFolderFilterList = Split(m_lpszFolderFilterList);
  m_lplpszRecursionFilterList = Split(m_lpszRecursionFilterList);
  m_lplpszDirectPathList = Split(m_lpszDirectPathList);
  for (LPSTR* text : {&m_lpszPathList, &m_lpszFileFilterList, &m_lpszFolderFilterList,
                      &m_lpszRecursionFilterList, &m_lpszDirectPathList})
    if (*text) *text = static_cast<LPSTR>(qelMemFree(*text));
  qelLOG('X', "qelCPathFinder (%s, %s, %s, %s, %s)", Describe(m_lplpszPathList).c_str(),
         Describe(m_lplpszFileFilterList).c_str(), Describe(m_lplpszFolderFilterList).c_str(),
         Describe(m_lplpszRecursionFilterList).c_str(), Describe(m_lplpszDirectPathList).c_str());
}

std::string qelCPathFinder::Join(const std::string& a, const std::string& b) const {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // Adds the separator of the current pattern unless a already ends in one: "src/" and "a.cpp"
  // give "src/a.cpp".
  return IsSeparator(a.back()) ? a + b : a + m_cSeparator + b;
}

void qelCPathFinder::OpenLevel(const std::string& strFolder, const std::string& strNamePattern,
                               std::size_t nRestorePos) {
  CStackCell cell;
  // The length to which FindNext cuts m_szSubPath when this level is finished.
  cell.m_nRetstorePos = nRestorePos;
  // A folder that cannot be read is a search that finds nothing: the level ends at once.
  plat::ListFolder(strFolder.empty() ? std::string(".") : strFolder, cell.m_hFindFile);
  // Tree levels pass "*" and keep all entries for FindNext to filter. Here "*.*" means everything
  // too, so names without a dot are kept.
  if (strNamePattern != "*" && strNamePattern != "*.*") {
    std::vector<WIN32_FIND_DATA> kept;
    for (const WIN32_FIND_DATA& entry : cell.m_hFindFile)
      if (qelStrMatch(strNamePattern.c_str(), entry.cFileName, 0, 0)) kept.push_back(entry);
    cell.m_hFindFile.swap(kept);
  }
  // The push may move the cells, so FindNext must not use its cell or entry references after
  // calling OpenLevel.
  m_lpStack.push_back(std::move(cell));
}

LPCSTR qelCPathFinder::Result(const WIN32_FIND_DATA& data) {
  ++m_nFound;
  const std::string pattern = *m_lplpszIterPath;
  // Direct patterns end in a name pattern, so only their folder part goes before the file name. A
  // path list entry is itself a folder and is joined with the sub-path.
  if (m_bDirectEnabled)
    m_szFindResult = FolderPart(pattern) + data.cFileName;
  else
    m_szFindResult = Join(Join(pattern, m_szSubPath), data.cFileName);
  // Drops the leading "./" that the start folder "." brings in: "./src/a.cpp" is returned as
  // "src/a.cpp".
  if (m_szFindResult.size() >= 2 && m_szFindResult[0] == '.' && IsSeparator(m_szFindResult[1]))
    m_szFindResult.erase(0, 2);
  m_FindResultData = data;
  m_bHaveResult = 1;
  // The pointer belongs to this object and is overwritten by the next result, so a caller that
  // keeps the path must copy it.
  return m_szFindResult.c_str();
}

LPCSTR qelCPathFinder::FindNext() {
  qelCHECK_TEXT(!m_bDone, "! m_bDone", nullptr, qelMsgIllegalOperation);
  if (m_bDone) return nullptr;
  if (!m_bTokenized) Tokenize();
  for (;;) {
    if (m_lpStack.empty()) {
      // The next pattern: the path list first, then the direct list once.
      static LPSTR s_lpszNone = nullptr;
      // A null path list is replaced by a list holding just the end mark. The pointer is then set,
      // and the test below moves on to the direct list as after a normal end.
      if (!m_lplpszIterPath)
        m_lplpszIterPath = m_lplpszPathList ? m_lplpszPathList : &s_lpszNone;
      else
        ++m_lplpszIterPath;
      if (!*m_lplpszIterPath) {
        // m_bDirectEnabled being set already means that the direct list was the one that ended, so
        // the whole walk is over.
        if (m_bDirectEnabled || !m_lplpszDirectPathList || !*m_lplpszDirectPathList) {
          m_bDone = 1;
          m_bHaveResult = 0;
          return nullptr;
        }
        m_bDirectEnabled = 1;
        m_lplpszIterPath = m_lplpszDirectPathList;
      }
      const std::string pattern = *m_lplpszIterPath;
      // Chosen anew for each pattern, so results follow the separator style of the pattern they
      // came from.
      m_cSeparator = qelpath::IsWindowsForm(pattern) ? '\\' : '/';
      m_szSubPath.clear();
      if (m_bDirectEnabled)
        OpenLevel(FolderPart(pattern), pattern.substr(FolderPart(pattern).size()), 0);
      else
        OpenLevel(pattern, "*", 0);
      continue;
    }

    CStackCell& cell = m_lpStack.back();
    if (cell.m_nNext >= cell.m_hFindFile.size()) {
      // This level is finished: back to the folder above, which may be a result itself.
      m_szSubPath.resize(cell.m_nRetstorePos);
      // The cell reference ends with this call, so the restore position had to be read before it.
      m_lpStack.pop_back();
      if (!m_lpStack.empty()) {
        // With the sub-path already cut back, Result builds the folder's own path: after leaving
        // "a/b" the sub-path is "a" and the result is "a/b". An entered folder thus comes after
        // its contents.
        const WIN32_FIND_DATA& folder = m_lpStack.back().FindData();
        if (Matches(m_lplpszFolderFilterList, folder.cFileName)) return Result(folder);
      }
      continue;
    }

    const WIN32_FIND_DATA& entry = cell.m_hFindFile[cell.m_nNext++];
    if (!(entry.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY)) {
      // Direct entries were filtered by name in OpenLevel, so the file filter is not applied to
      // them.
      if (m_bDirectEnabled || Matches(m_lplpszFileFilterList, entry.cFileName)) return Result(entry);
      continue;
    }
    if (m_bDirectEnabled) continue;
    // A linked folder is returned like any other but never entered: links can make
    // loops, and a walk through them would not end.
    const bool linked = (entry.dwFileAttributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!linked && Matches(m_lplpszRecursionFilterList, entry.cFileName)) {
      // The length is taken before the name is joined on, because joining may also add a separator
      // that has to go again.
      const std::size_t restore = m_szSubPath.size();
      m_szSubPath = Join(m_szSubPath, entry.cFileName);
      OpenLevel(Join(*m_lplpszIterPath, m_szSubPath), "*", restore);
      continue;
    }
    // Reached by folders that are not entered; the others meet this filter when their level ends,
    // so no folder is returned twice for one visit.
    if (Matches(m_lplpszFolderFilterList, entry.cFileName)) return Result(entry);
  }
}

// Gives null before the first result and after the end. The pointer refers to a copy inside the
// object, whose contents change with the next result.
const WIN32_FIND_DATA* qelCPathFinder::GetFindData() const {
  qelCHECK_TEXT(!m_bDone, "! m_bDone", nullptr, qelMsgIllegalOperation);
  return (m_bDone || !m_bHaveResult) ? nullptr : &m_FindResultData;
}
