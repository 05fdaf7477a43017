// The static tables of the mounted volumes: the volumes in mount order and the one
// alias table over all of them.
#include <cstring>

#include "volfile_internal.h"

// Keeps the mounted volumes and one alias table over them, and settles which volume answers for an
// alias. OfferEntry asks LookupAlias for the present holder and compares the two volumes' last
// write times before it stores the new pair of volume and entry number. DirEntryOf later turns
// such a pair into alias, source name and directory data. The table must exist before OfferEntry
// runs, while LookupAlias treats a null table as a miss.
qelCVolFile::CVolInfo qelCVolFile::m_Volumes[qelCVolFile::kMaxVolumes] = {};
DWORD qelCVolFile::m_dwVolumesNum = 0;
qelCVolFile::CAliasTable* qelCVolFile::m_lpFiles = nullptr;
DWORD qelCVolFile::m_dwNumOfFinders = 0;

namespace qelVolFileInternal {

int LookupAlias(LPCSTR lpszAlias, qelCVolFile::CFileInfo& rInfo) {
  // Cleared first, so that every miss leaves a null volume and entry 0.
  rInfo = qelCVolFile::CFileInfo{nullptr, 0};
  qelCVolFile::CAliasTable* lpFiles = qelCVolFile::m_lpFiles;
  if (!lpszAlias || !lpFiles) return 0;
  void* lpData = nullptr;
  DWORD dwBytes = 0;
  // The key length counts the terminator: "abc" is looked up as 4 bytes.
  if (!qelHashUGet(lpFiles->GetTable(), lpszAlias, static_cast<int>(std::strlen(lpszAlias) + 1), &lpData,
                   &dwBytes) ||
      !lpData || dwBytes != sizeof rInfo)
    return 0;
  std::memcpy(&rInfo, lpData, sizeof rInfo);
  return rInfo.m_lpVolume ? 1 : 0;
}

int OfferEntry(qelCVolume* lpVolume, DWORD dwEntry, LPCSTR lpszAlias) {
  qelCVolFile::CFileInfo held;
  if (LookupAlias(lpszAlias, held)) {
    const std::uint64_t ftHeld = plat::FileTimeValue(held.m_lpVolume->GetHeader().m_ftLastWriteTime);
    const std::uint64_t ftNew = plat::FileTimeValue(lpVolume->GetHeader().m_ftLastWriteTime);
    // Only a strictly newer holder stays. With equal times the entry offered last takes the alias.
    if (ftHeld > ftNew) return 0;
    // The key is the holder's own text, which goes with its volume: the new holder's replaces it.
    qelCVolFile::m_lpFiles->Delete(lpszAlias);
  }
  qelCVolFile::m_lpFiles->Set(lpszAlias, qelCVolFile::CFileInfo{lpVolume, dwEntry});
  return 1;
}

int IsMounted(const qelCVolume* lpVolume) {
  if (!lpVolume) return 0;
  for (DWORD i = 0; i < qelCVolFile::m_dwVolumesNum; ++i)
    if (qelCVolFile::m_Volumes[i].m_lpVolume == lpVolume) return 1;
  return 0;
}

qelCVolFile::CDirEntry DirEntryOf(const qelCVolFile::CFileInfo& info) {
  qelCVolFile::CDirEntry record{nullptr, nullptr, nullptr};
  qelCVolume::CVolEntry entry;
  // A null volume or an unreadable entry gives a record of three null pointers.
  if (!info.m_lpVolume || !info.m_lpVolume->GetEntry(info.m_dwEntry, entry)) return record;
  record.m_lpszAlias = info.m_lpVolume->GetEntryAlias(entry);
  record.m_lpszSrc = info.m_lpVolume->GetEntrySrcName(entry);
  if ((entry.m_dwFlags & qelCVolume::CVolEntry::validDirData) && record.m_lpszAlias)
    record.m_lpData = info.m_lpVolume->FileGetDirData(record.m_lpszAlias, nullptr);
  return record;
}

std::string LastPart(const std::string& strPath) {
  // Either slash separates: "a/b\c.txt" gives "c.txt", and a path ending in a slash gives an empty
  // string.
  const std::size_t cut = strPath.find_last_of("/\\");
  return cut == std::string::npos ? strPath : strPath.substr(cut + 1);
}

CTime TimeOf(const FILETIME& ftTime) { return CTime(plat::UnixFromFileTime(ftTime)); }

FILETIME FileTimeOfTime(const CTime& time) { return plat::FileTimeFromUnix(time.GetTime()); }

}  // namespace qelVolFileInternal
