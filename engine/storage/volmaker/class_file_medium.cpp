// Class-library files as volume media. The class library reports failures by
// exceptions; a medium reports them by its result.
#include "class_file_medium.h"

#include <cstring>

namespace qelVolMakerInternal {

namespace {

// Positions beyond the class library's 32-bit interface cannot be reached.
bool Reachable(std::uint64_t ofPosition, DWORD dwBytes) { return ofPosition + dwBytes <= 0x7FFFFFFFu; }

}  // namespace

void StatusFromClassFile(const CFileStatus& from, qelCVolStatus& to) {
  std::memset(&to, 0, sizeof to);
  to.m_ctime = plat::FileTimeFromUnix(from.m_ctime.GetTime());
  to.m_mtime = plat::FileTimeFromUnix(from.m_mtime.GetTime());
  to.m_atime = plat::FileTimeFromUnix(from.m_atime.GetTime());
  to.m_size = from.m_size;
  to.m_attribute = from.m_attribute;
  // The copy below takes its length from the destination, so the source array must be just as
  // long.
  static_assert(sizeof to.m_szFullName == sizeof from.m_szFullName);
  std::memcpy(to.m_szFullName, from.m_szFullName, sizeof to.m_szFullName);
  to.m_szFullName[sizeof to.m_szFullName - 1] = 0;
}

int CClassFileMedium::GetStatus(qelCVolStatus& rStatus) {
  CFileStatus status;
  if (!m_file.GetStatus(status)) {
    // A failed query leaves zeros, not the caller's old values.
    std::memset(&rStatus, 0, sizeof rStatus);
    return 0;
  }
  StatusFromClassFile(status, rStatus);
  return 1;
}

int CClassFileMedium::GetSize(std::uint64_t* lpSize) {
  if (!lpSize) return 0;
  try {
    *lpSize = m_file.GetLength();
    return 1;
  } catch (CException* e) {
    // Class library exceptions are caught by pointer and must be released with Delete.
    e->Delete();
    return 0;
  }
}

int CClassFileMedium::ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) {
  // This bound also keeps the cast to LONG below from going negative. From position 0x7FFFFFF0, 15
  // bytes are accepted and 16 are refused.
  if (!Reachable(ofPosition, dwBytes)) return 0;
  try {
    m_file.Seek(static_cast<LONG>(ofPosition), CFile::begin);
    auto* lpBytes = static_cast<BYTE*>(lpBuffer);
    // Read may deliver less than asked: 100 bytes can come as 60 and then 40. A read of 0 means
    // the file ended early, which fails the call although the buffer may already be partly filled.
    for (DWORD done = 0; done < dwBytes;) {
      UINT n = m_file.Read(lpBytes + done, dwBytes - done);
      if (n == 0) return 0;
      done += n;
    }
    return 1;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

}  // namespace qelVolMakerInternal
