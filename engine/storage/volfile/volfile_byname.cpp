// Whole-file operations by name, and the listing of every mounted alias.
#include <cstring>

#include "korvel_Exception.h"
#include "volfile_internal.h"

using namespace qelVolFileInternal;

// Serves requests by alias: those that need an open file use a local file object for one
// operation, and the others read the tables of mounted files and volumes directly. A failed open
// or lookup comes back as 0, null or an all-null entry.
BOOL qelCVolFile::GetStatus(LPCSTR lpszAlias, CFileStatus& rStatus) {
  // Cleared first, so a failed open leaves no old values with the caller.
  rStatus = CFileStatus{};
  qelCVolFile file;
  if (!file.Open(lpszAlias, modeRead)) return 0;
  return file.GetStatus(rStatus);
}

UINT qelCVolFile::Read(LPCSTR lpszAlias, void* lpBuf, UINT nCount) {
  qelCVolFile file;
  if (!file.Open(lpszAlias, modeRead)) return 0;
  return file.Read(lpBuf, nCount);
}

BOOL qelCVolFile::Write(LPCSTR lpszAlias, const void* lpBuf, UINT nCount) {
  qelCVolFile file;
  if (!file.Open(lpszAlias, modeWrite)) {
    qelLOG('W', "%s cannot be opened for writing", lpszAlias ? lpszAlias : "(null)");
    return 0;
  }
  file.Write(lpBuf, nCount);
  file.Close();
  return 1;
}

BOOL qelCVolFile::Exist(LPCSTR lpszAlias) {
  qelCVolFile file;
  return file.Open(lpszAlias, modeRead);
}

LPCSTR qelCVolFile::VolumeOf(LPCSTR lpszAlias) {
  CFileInfo info;
  if (!LookupAlias(lpszAlias, info)) return nullptr;
  // Volumes are matched by pointer; the path returned belongs to the table entry and is not the
  // caller's to free.
  for (DWORD i = 0; i < kMaxVolumes; ++i)
    if (m_Volumes[i].m_lpVolume == info.m_lpVolume) return m_Volumes[i].m_lpszFullPath;
  return nullptr;
}

// Hands the caller a block from qelMemAlloc that ends with an all-null entry. The count includes
// that entry: three files give 4, and no table gives 1.
qelCVolFile::CDirEntry* qelCVolFile::GetDir(DWORD* lpdwSize) {
  if (lpdwSize) *lpdwSize = 0;
  const DWORD dwCount = m_lpFiles ? m_lpFiles->Size() : 0;
  // Worked out in 64 bits, so the product cannot wrap before the limit is tested.
  const std::uint64_t dwBytes = (std::uint64_t{dwCount} + 1) * sizeof(CDirEntry);
  if (dwBytes > 0xFFFFFFF0u) return nullptr;
  auto* lpDir = static_cast<CDirEntry*>(qelMemAlloc(static_cast<DWORD>(dwBytes), qelMEMDEFAULT, 0, 0));
  if (!lpDir) return nullptr;
  DWORD dwFilled = 0;
  if (m_lpFiles) {
    // The table has one iteration cursor, which an open finder may be using.
    qelHashU* lpTable = m_lpFiles->GetTable();
    // Both cursor fields are saved before IterReset and put back after the loop, so an open finder
    // continues where it stood.
    const int numOff = lpTable->numOff;
    qelHashUElem* lpCurrent = lpTable->pCElem;
    m_lpFiles->IterReset();
    LPCSTR lpszLabel = nullptr;
    CFileInfo info;
    while (dwFilled < dwCount && m_lpFiles->Iter(&lpszLabel, &info)) lpDir[dwFilled++] = DirEntryOf(info);
    lpTable->numOff = numOff;
    lpTable->pCElem = lpCurrent;
  }
  // Placed by dwFilled, so the end mark follows the last entry even if the iteration stops early.
  lpDir[dwFilled] = CDirEntry{nullptr, nullptr, nullptr};
  if (lpdwSize) *lpdwSize = dwFilled + 1;
  return lpDir;
}

qelCVolFile::CDirEntry qelCVolFile::GetDirEntry(LPCSTR lpszAlias) {
  CFileInfo info;
  if (!LookupAlias(lpszAlias, info)) return CDirEntry{nullptr, nullptr, nullptr};
  return DirEntryOf(info);
}
