// Looking items up in a volume opened for reading: by alias, without regard to
// the case of A to Z, or by their place in the directory.
#include <cstring>

#include "korvel_Volume.h"

using Entry = qelCVolume::CVolEntry;

// The directory exists only while a volume is open for reading, so a closed volume or one being
// written reports 0.
DWORD qelCVolume::GetEntryCount() const { return m_lpDirectory ? m_lpDirectory->GetCount() : 0; }

// Returns 1 for every index in range, even for an entry without validEntry, so callers that walk
// the directory must test that flag themselves. On failure the entry is all zeros.
int qelCVolume::GetEntry(DWORD dwIndex, CVolEntry& rEntry) const {
  std::memset(&rEntry, 0, sizeof rEntry);
  if (!m_lpDirectory || dwIndex >= m_lpDirectory->GetCount()) return 0;
  m_lpDirectory->GetEntry(dwIndex, rEntry);
  return 1;
}

LPCSTR qelCVolume::GetEntryAlias(const CVolEntry& entry) const {
  return m_lpDirectory ? m_lpDirectory->GetAlias(entry) : nullptr;
}

LPCSTR qelCVolume::GetEntrySrcName(const CVolEntry& entry) const {
  return m_lpDirectory ? m_lpDirectory->GetSrcName(entry) : nullptr;
}

int qelCVolume::FindEntry(LPCSTR lpszAlias, CVolEntry* lpEntry, DWORD* lpdwIndex) {
  if (lpEntry) std::memset(lpEntry, 0, sizeof *lpEntry);
  if (!lpszAlias || !m_lpEntryHash) return 0;
  void* lpData = nullptr;
  DWORD dwBytes = 0;
  // The key length includes the terminating zero. The table holds directory indexes, hence the
  // check that the data found is exactly one DWORD.
  if (!qelHashUGet(m_lpEntryHash->GetTable(), lpszAlias, static_cast<int>(std::strlen(lpszAlias) + 1),
                   &lpData, &dwBytes) ||
      !lpData || dwBytes != sizeof(DWORD))
    return 0;
  DWORD dwIndex = 0;
  // Copied bytewise, so the table's data need not be aligned for a DWORD.
  std::memcpy(&dwIndex, lpData, sizeof dwIndex);
  CVolEntry entry;
  if (!GetEntry(dwIndex, entry)) return 0;
  if (lpEntry) *lpEntry = entry;
  if (lpdwIndex) *lpdwIndex = dwIndex;
  return 1;
}

// Works in read mode alone. The mode is tested again after the check, so that if the check
// returns, the call still ends with 0 and a cleared entry.
int qelCVolume::Lookup(LPCSTR lpszAlias, CVolEntry& rEntry) {
  qelCHECK_TEXT(qelVolModeRead == m_nOpenMode, "qelVolModeRead == m_nOpenMode", nullptr, qelMsgIllegalOperation);
  std::memset(&rEntry, 0, sizeof rEntry);
  if (m_nOpenMode != qelVolModeRead) return 0;
  qelCHECK_BASE(lpszAlias, "lpszAlias", qelMsgInvalidStringPointer);
  return FindEntry(lpszAlias, &rEntry, nullptr);
}

// Entry offsets are relative to the volume: with a start of 1000 and an offset of 64 the chunk is
// at 1064 in the medium.
std::uint64_t qelCVolume::GetItemPosition(const CVolEntry& entry) const {
  return m_ofVolumeStart + entry.m_ofFileData;
}

std::uint64_t qelCVolume::GetVolumeEnd() const { return m_ofVolumeStart + m_Header.m_dwSize; }

// A result of 0 does not always mean damage: entries without file data and empty items return it
// too. The header is decoded into a local first, so rChunk stays zero unless it passed the checks.
int qelCVolume::GetItemChunk(const CVolEntry& entry, CFileChunk& rChunk) {
  std::memset(&rChunk, 0, sizeof rChunk);
  if (m_nOpenMode != qelVolModeRead || !(entry.m_dwFlags & Entry::validFileData) || !entry.m_dwSrcSize)
    return 0;
  BYTE bytes[qelVolChunkHeaderSize];
  std::uint64_t ofChunk = GetItemPosition(entry);
  CFileChunk chunk;
  if (!m_hVolume->ReadAt(ofChunk, bytes, sizeof bytes) || !qelVolDecodeChunk(bytes, chunk) ||
      !qelVolChunkFits(chunk, ofChunk, GetVolumeEnd()))
    return 0;
  rChunk = chunk;
  return 1;
}

DWORD qelCVolume::GetPoolSize() const { return m_lpDirectory ? m_lpDirectory->GetPoolSize() : 0; }

DWORD qelCVolume::GetEntryBytes() const { return GetEntryCount() * qelVolEntrySize; }

DWORD qelCVolume::GetAliasTableMemory() const {
  return m_lpEntryHash ? qelHashUMemUsed(m_lpEntryHash->GetTable()) : 0;
}

int qelCVolume::FileFind(LPCSTR lpszAlias) {
  CVolEntry entry;
  return Lookup(lpszAlias, entry);
}

int qelCVolume::FileGetStatus(LPCSTR lpszAlias, qelCVolStatus& rStatus) {
  std::memset(&rStatus, 0, sizeof rStatus);
  CVolEntry entry;
  if (!Lookup(lpszAlias, entry)) return 0;
  // Copies at most one byte less than the field holds; the memset above supplies the terminator
  // when a long alias is cut.
  std::strncpy(rStatus.m_szFullName, lpszAlias, sizeof rStatus.m_szFullName - 1);
  // A file packed without a source name has no attributes of its own.
  const DWORD dwFileOnly = Entry::validEntry | Entry::validFileData;
  if ((entry.m_dwFlags & (dwFileOnly | Entry::validSrcAttributes)) == dwFileOnly)
    rStatus.m_attribute = 0;
  else
    rStatus.m_attribute = static_cast<BYTE>(entry.m_dwSrcAttributes);
  // An entry records a single time, so it stands for all three.
  rStatus.m_mtime = entry.m_ftLastWriteTime;
  rStatus.m_ctime = entry.m_ftLastWriteTime;
  rStatus.m_atime = entry.m_ftLastWriteTime;
  rStatus.m_size = entry.m_dwSrcSize;
  return 1;
}

// Unlike FileFind, an unknown alias is treated as a wrong parameter here. If the check returns,
// the result is null with size 0.
const void* qelCVolume::FileGetDirData(LPCSTR lpszAlias, DWORD* lpdwDataSize) {
  if (lpdwDataSize) *lpdwDataSize = 0;
  CVolEntry entry;
  int blnOK = Lookup(lpszAlias, entry);
  qelCHECK(blnOK, qelMsgInvalidParameter);
  if (!blnOK) return nullptr;
  return m_lpDirectory->GetDirData(entry, lpdwDataSize);
}
