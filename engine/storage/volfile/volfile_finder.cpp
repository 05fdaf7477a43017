// The finder: the aliases of the mounted volumes first, then the disk files that
// match and that no volume holds. One finder at a time, behind an engine handle.
#include <cstring>
#include <string>

#include "korvel_Array.h"
#include "korvel_PathFinder.h"
#include "korvel_String.h"
#include "volfile_internal.h"

using namespace qelVolFileInternal;

namespace {

// The state only moves forward, so the aliases come before the disk names and a finished finder
// stays finished.
enum : DWORD { isInVolumes = 0, isInFiles = 1, isDone = 2 };

struct CFindData {
  int m_fMatchingEnabled = 0;
  std::string m_szMatch;
  std::string m_szMatchPath;  // up to and including the last delimiter
  std::string m_szMatchName;  // the rest
  std::string m_szDelimiters;
  std::string m_szRetAlias;   // the last name returned
  DWORD m_dwNumFilesFound = 0;
  DWORD m_dwState = isInVolumes;
  qelCPathFinder* m_lpPathFinder = nullptr;
};

// Release callback of the finder handle: it owns the find data and also the path finder, which is
// still set when the caller closes before the disk listing has ended.
DWORD ReleaseFinder(qelHNDVALUE dwValue, DWORD) {
  auto* lpFind = reinterpret_cast<CFindData*>(dwValue);
  if (!lpFind) return 0;
  delete lpFind->m_lpPathFinder;
  delete lpFind;
  // The test keeps the unsigned count from wrapping below zero.
  if (qelCVolFile::m_dwNumOfFinders) --qelCVolFile::m_dwNumOfFinders;
  return 0;
}

// The find data behind a finder handle; null (after the check) for anything else.
CFindData* FindDataOf(qelHANDLE hFinder) {
  qelCHECK_TEXT(qelHndIsValid(hFinder), "qelHndIsValid (hFinder)", nullptr, qelMsgInvalidHandle);
  if (!qelHndIsValid(hFinder)) return nullptr;
  const qelCHandle& record = qellpHMemory[hFinder & 0xFFFF];
  // The callback serves as a type tag: a handle of another kind carries another callback, and its
  // value must not be cast to CFindData.
  if (record.m_ReleaseCallback != &ReleaseFinder) return nullptr;
  return reinterpret_cast<CFindData*>(record.m_dwValue);
}

bool Matches(const CFindData& find, const std::string& candidate) {
  if (find.m_szDelimiters.empty())
    return find.m_szMatchName.empty() || qelStrMatch(find.m_szMatchName.c_str(), candidate.c_str(), 0, 0);
  const std::string& path = find.m_szMatchPath;
  // The size test also guards the substr below, which throws when it starts past the end.
  if (candidate.size() < path.size() || !qelStrEqual(candidate.substr(0, path.size()).c_str(), path.c_str(), 0))
    return false;
  const std::string rest = candidate.substr(path.size());
  if (rest.find_first_of(find.m_szDelimiters) != std::string::npos) return false;
  return find.m_szMatchName.empty() || qelStrMatch(find.m_szMatchName.c_str(), rest.c_str(), 0, 0);
}

}  // namespace

qelHANDLE qelCVolFile::FindFirst(LPCSTR lpszMatch, LPCSTR lpszDelimiters) {
  qelCHECK_TEXT(0 == m_dwNumOfFinders, "0 == m_dwNumOfFinders", "nie da sie wielokrotnie iterowac",
                qelMsgIllegalOperation);
  // The finders would share the alias table's one cursor.
  if (m_dwNumOfFinders) return 0;
  auto* lpFind = new CFindData;
  lpFind->m_szMatch = lpszMatch ? lpszMatch : "";
  lpFind->m_fMatchingEnabled = !lpFind->m_szMatch.empty();
  lpFind->m_szDelimiters = lpszDelimiters ? lpszDelimiters : "";
  if (lpFind->m_szDelimiters.empty()) {
    lpFind->m_szMatchName = lpFind->m_szMatch;
  } else {
    const std::size_t cut = lpFind->m_szMatch.find_last_of(lpFind->m_szDelimiters);
    const std::size_t split = cut == std::string::npos ? 0 : cut + 1;
    lpFind->m_szMatchPath = lpFind->m_szMatch.substr(0, split);
    lpFind->m_szMatchName = lpFind->m_szMatch.substr(split);
  }
  // The cursor belongs to the table, not to the finder, so it must be rewound or the walk would
  // resume where an earlier one stopped.
  if (m_lpFiles) m_lpFiles->IterReset();
  const qelHANDLE hFinder = qelHndCreate(reinterpret_cast<qelHNDVALUE>(lpFind), &ReleaseFinder);
  if (!hFinder) {
    delete lpFind;
    return 0;
  }
  // Counted only once the handle exists, because ReleaseFinder takes it off again. Mounting and
  // dismounting are refused while the count is not zero.
  ++m_dwNumOfFinders;
  return hFinder;
}

// Loops until a candidate passes both the match and GetStatus; 0 means a handle that is no finder,
// or the end of the disk listing.
int qelCVolFile::FindNext(qelHANDLE hFinder, CFileStatus& rStatus) {
  rStatus = CFileStatus{};
  CFindData* lpFind = FindDataOf(hFinder);
  if (!lpFind) return 0;
  for (;;) {
    std::string candidate;
    if (lpFind->m_dwState == isDone) return 0;
    if (lpFind->m_dwState == isInVolumes) {
      LPCSTR lpszLabel = nullptr;
      CFileInfo info;
      if (!m_lpFiles || !m_lpFiles->Iter(&lpszLabel, &info)) {
        // Then the disk: the folder part as the path, the name part as the filter.
        const std::string& name = lpFind->m_szMatchName;
        lpFind->m_lpPathFinder = new qelCPathFinder(lpFind->m_szMatchPath.c_str(), name.empty() ? "*" : name.c_str(),
                                                    nullptr, nullptr, nullptr);
        lpFind->m_dwState = isInFiles;
        continue;
      }
      LPCSTR lpszAlias = DirEntryOf(info).m_lpszAlias;
      qelCHECK_TEXT(qelStrEqual(lpszLabel, lpszAlias, 0), "qelStrEqual (lpszLabel, lpszAlias, 0)", nullptr,
                    qelMsgUnexpectedValue);
      qelCHECK_TEXT(0 != lpszAlias, "0 != lpszAlias", nullptr, qelMsgUnexpectedValue);
      if (!lpszAlias) continue;
      candidate = lpszAlias;
    } else {
      LPCSTR lpszName = lpFind->m_lpPathFinder->FindNext();
      if (!lpszName) {
        delete lpFind->m_lpPathFinder;
        // The null pointer keeps ReleaseFinder from deleting the path finder a second time.
        lpFind->m_lpPathFinder = nullptr;
        lpFind->m_dwState = isDone;
        return 0;
      }
      // What a volume holds was listed with the volumes.
      if (m_lpFiles && m_lpFiles->Exists(lpszName)) continue;
      candidate = lpszName;
    }
    if (lpFind->m_fMatchingEnabled && !Matches(*lpFind, candidate)) continue;
    if (!GetStatus(candidate.c_str(), rStatus)) continue;
    ++lpFind->m_dwNumFilesFound;
    return 1;
  }
}

int qelCVolFile::FindNext(qelHANDLE hFinder, WIN32_FIND_DATA& rFindData) {
  std::memset(&rFindData, 0, sizeof rFindData);
  CFileStatus status;
  if (!FindNext(hFinder, status)) return 0;
  rFindData.dwFileAttributes = status.m_attribute;
  rFindData.ftCreationTime = FileTimeOfTime(status.m_ctime);
  rFindData.ftLastAccessTime = FileTimeOfTime(status.m_atime);
  rFindData.ftLastWriteTime = FileTimeOfTime(status.m_mtime);
  rFindData.nFileSizeLow = static_cast<DWORD>(status.m_size);
  // Copies at most one byte less than the buffer: the memset left the last byte zero, so a name
  // that is cut still ends.
  std::strncpy(rFindData.cFileName, LastPart(status.m_szFullName).c_str(), sizeof rFindData.cFileName - 1);
  return 1;
}

// The returned text lives in the find data: the next call of this overload replaces it, and
// FindClose frees it.
LPCSTR qelCVolFile::FindNext(qelHANDLE hFinder) {
  CFileStatus status;
  if (!FindNext(hFinder, status)) return nullptr;
  CFindData* lpFind = FindDataOf(hFinder);
  lpFind->m_szRetAlias = status.m_szFullName;
  return lpFind->m_szRetAlias.c_str();
}

DWORD qelCVolFile::FindClose(qelHANDLE hFinder) {
  qelCHECK_TEXT(0 != m_dwNumOfFinders, "0 != m_dwNumOfFinders", nullptr, qelMsgIllegalOperation);
  CFindData* lpFind = FindDataOf(hFinder);
  if (!lpFind) return 0;
  // Read before the release, which deletes the find data.
  const DWORD dwFound = lpFind->m_dwNumFilesFound;
  qelHndRelease(hFinder, 0);
  return dwFound;
}
