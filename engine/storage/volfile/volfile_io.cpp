// Reading, writing and seeking in an opened volume file: items through their
// stream, forward only; plain files through the CFile part.
#include <cerrno>
#include <cstring>

#include "volfile_internal.h"

using namespace qelVolFileInternal;
using Entry = qelCVolume::CVolEntry;

// Returns the bytes read or, with no buffer, skipped. For an item m_dwPosition must move with what
// the stream delivers, because Seek works out its skips from it.
UINT qelCVolFile::Read(void* lpBuf, UINT nCount) {
  if (m_fEmulation) {
    const DWORD dwLength = CFile::GetLength();
    const DWORD dwPosition = CFile::GetPosition();
    // The position can lie past the end, where the unsigned difference would wrap. With length
    // 100, a request for 20 bytes gives 10 at position 90 and 0 at position 120.
    const DWORD dwLeft = dwLength > dwPosition ? dwLength - dwPosition : 0;
    const UINT n = nCount < dwLeft ? nCount : dwLeft;
    if (lpBuf) return CFile::Read(lpBuf, n);
    // No buffer: the bytes are skipped.
    for (UINT dwDone = 0; dwDone < n;) {
      // Seek takes a signed LONG, so a large skip goes in steps: 0x90000000 bytes take two of
      // 0x40000000 and one of 0x10000000.
      const UINT dwStep = n - dwDone < 0x40000000u ? n - dwDone : 0x40000000u;
      CFile::Seek(static_cast<LONG>(dwStep), current);
      dwDone += dwStep;
    }
    return n;
  }
  if (!m_hllFile) return CFile::Read(lpBuf, nCount);
  qelCHECK_TEXT(m_fModeRead, "m_fModeRead", nullptr, qelMsgIllegalOperation);
  if (!m_fModeRead) return 0;
  const DWORD dwRead = qelCVolume::LowLevelRead(m_hllFile, lpBuf, nCount);
  m_dwPosition += dwRead;
  return dwRead;
}

// An item moves only forward. At position 100, begin with 150 drops 50 bytes and returns 150,
// while current with -20 aims at 80, changes nothing and returns 100.
LONG qelCVolFile::Seek(LONG lOff, UINT nFrom) {
  if (m_fEmulation || !m_hllFile) return CFile::Seek(lOff, nFrom);
  qelCHECK_TEXT(m_fModeRead, "m_fModeRead", nullptr, qelMsgIllegalOperation);
  if (!m_fModeRead) return 0;
  // Signed 64 bits hold the sum of any DWORD and LONG, so a target below zero or past 32 bits
  // still compares correctly.
  std::int64_t lPosition = 0;
  switch (nFrom) {
    case begin: lPosition = lOff; break;
    case current: lPosition = std::int64_t{m_dwPosition} + lOff; break;
    case end: lPosition = std::int64_t{m_dwLength} + lOff; break;
    default:
      qelCHECK_TEXT(0, "qelFailAlways", nullptr, qelMsgInvalidParameter);
      return 0;
  }
  qelCHECK_TEXT(lPosition >= static_cast<std::int64_t>(m_dwPosition), "lPosition >= (LONG) m_dwPosition",
                "Seek back is not supported in volume files", qelMsgIllegalOperation);
  // The stream cannot go back: the position stays where it is.
  if (lPosition < static_cast<std::int64_t>(m_dwPosition)) return static_cast<LONG>(m_dwPosition);
  // A target above the LONG maximum could not be returned; the throw comes before any byte is
  // skipped.
  if (lPosition > 0x7FFFFFFF) throw new CFileException(CFileException::badSeek, EOVERFLOW, m_strAlias.c_str());
  // Skipping decodes and drops the bytes; it stops at the item's end.
  qelCVolume::LowLevelRead(m_hllFile, nullptr, static_cast<DWORD>(lPosition - m_dwPosition));
  m_dwPosition = static_cast<DWORD>(lPosition);
  return static_cast<LONG>(lPosition);
}

DWORD qelCVolFile::GetLength() const {
  if (m_fEmulation || !m_hllFile) return CFile::GetLength();
  qelCHECK_TEXT(m_fModeRead, "m_fModeRead", nullptr, qelMsgIllegalOperation);
  // Stays 0 for an item open for writing: OpenItem sets it so, and Write moves neither length nor
  // position.
  return m_dwLength;
}

DWORD qelCVolFile::GetPosition() const {
  if (m_fEmulation || !m_hllFile) return CFile::GetPosition();
  qelCHECK_TEXT(m_fModeRead, "m_fModeRead", nullptr, qelMsgIllegalOperation);
  return m_dwPosition;
}

void qelCVolFile::Write(const void* lpBuf, UINT nCount) {
  if (m_fEmulation || !m_hllFile) {
    CFile::Write(lpBuf, nCount);
    return;
  }
  // The stream checks that it is being written.
  qelCVolume::LowLevelWrite(m_hllFile, lpBuf, nCount);
}

BOOL qelCVolFile::GetStatus(CFileStatus& rStatus) const {
  if (m_fEmulation) {
    if (!CFile::GetStatus(rStatus)) return 0;
    // Plain files report the write time as all three times, just as items do below.
    rStatus.m_ctime = rStatus.m_mtime;
    rStatus.m_atime = rStatus.m_mtime;
    return 1;
  }
  rStatus = CFileStatus{};
  if (!m_hllFile) return 0;
  std::strncpy(rStatus.m_szFullName, m_strAlias.c_str(), sizeof rStatus.m_szFullName - 1);
  // A file packed without a source name has no attributes of its own.
  const DWORD dwFileOnly = Entry::validEntry | Entry::validFileData;
  // True only when both file bits are set and the attribute bit is clear; an entry that lacks a
  // file bit keeps its stored attributes.
  if ((m_Entry.m_dwFlags & (dwFileOnly | Entry::validSrcAttributes)) == dwFileOnly)
    rStatus.m_attribute = 0;
  else
    rStatus.m_attribute = static_cast<BYTE>(m_Entry.m_dwSrcAttributes);
  rStatus.m_mtime = TimeOf(m_Entry.m_ftLastWriteTime);
  rStatus.m_ctime = rStatus.m_mtime;
  rStatus.m_atime = rStatus.m_mtime;
  // The size is the one in the volume's entry, even when the bytes come from a cached copy, whose
  // own length GetLength reports.
  rStatus.m_size = m_Entry.m_dwSrcSize;
  return 1;
}

// The file keeps m_lpVolume across a dismount that deletes the volume, so IsMounted must pass
// before the pointer is used. m_Entry is the file's own copy, and its flags can be tested at any
// time.
const void* qelCVolFile::GetDirDataPtr(DWORD* lpdwDataSize) {
  if (lpdwDataSize) *lpdwDataSize = 0;
  qelCHECK_TEXT(!m_fEmulation, "! m_fEmulation", nullptr, qelMsgIllegalOperation);
  if (m_fEmulation || !m_hllFile) return nullptr;
  const DWORD dwWanted = Entry::validEntry | Entry::validDirData;
  // The data lies in the volume's pool: gone once the volume is dismounted.
  if ((m_Entry.m_dwFlags & dwWanted) != dwWanted || !IsMounted(m_lpVolume)) return nullptr;
  return m_lpVolume->FileGetDirData(m_strAlias.c_str(), lpdwDataSize);
}

#if defined(QEL_DIAGNOSTIC)
// An emulated file must have its CFile handle open, while an item handle of 0 is valid and means
// that no item is open.
void qelCVolFile::AssertValid() const {
  qelCHECK_TEXT(!m_fEmulation || m_hFile != hFileNull, "m_hFile != CFile::hFileNull", nullptr,
                qelMsgInvalidHandle);
  if (!m_fEmulation)
    qelCHECK_TEXT((m_hllFile == 0) || (qelHndIsValid(m_hllFile)), "(m_hllFile == 0) || (qelHndIsValid (m_hllFile))",
                  nullptr, qelMsgInvalidHandle);
}

void qelCVolFile::Dump(std::string& strDump) const {
  // The CFile part first.
  strDump += "m_strFileName = " + GetFilePath() + "\nm_hFile = " + std::to_string(m_hFile) + "\n";
  strDump += "m_szCachePath = ";
  strDump += m_szCachePath;
  strDump += "\nm_fCacheSubfolders = " + std::to_string(m_fCacheSubfolders);
  strDump += "\nm_fEmulation = " + std::to_string(m_fEmulation);
  if (!m_fEmulation) {
    strDump += "\nm_fModeRead = " + std::to_string(m_fModeRead);
    strDump += "\nm_dwLength = " + std::to_string(m_dwLength);
    strDump += "\nm_dwPosition = " + std::to_string(m_dwPosition);
  }
  strDump += "\n";
}
#endif
