// Volumes in disk files.
#include <cstring>
#include <memory>

#include "korvel_Volume.h"
#include "platform/file_status.h"

// Gives volumes access to a disk file through a shared plain file object. Open creates that
// object, Duplicate hands out further media on it, and the file closes when the last of them lets
// go. Reads and writes carry their own position, and calls on a medium without a file return 0.
qelCVolMedium::~qelCVolMedium() = default;

// The default for media that have no status: zeros and a result of 0.
int qelCVolMedium::GetStatus(qelCVolStatus& rStatus) {
  std::memset(&rStatus, 0, sizeof rStatus);
  return 0;
}

int qelCVolDiskMedium::Open(LPCSTR lpszName, int nMode) {
  using Mode = plat::PlainFile::Mode;
  // Whatever was open is let go first, so a failed Open leaves the medium closed.
  Close();
  if (!lpszName) return 0;
  // Any mode other than create or update opens for reading.
  Mode mode = nMode == modeCreate ? Mode::Create : nMode == modeUpdate ? Mode::Update : Mode::Read;
  auto file = std::make_shared<plat::PlainFile>();
  // The members are set only after the file has opened.
  if (!file->Open(lpszName, mode)) return 0;
  m_file = std::move(file);
  m_strName = lpszName;
  return 1;
}

void qelCVolDiskMedium::Close() {
  // The file itself closes with the last medium that shares it.
  m_file.reset();
  m_strName.clear();
}

int qelCVolDiskMedium::IsOpen() const { return m_file && m_file->IsOpen() ? 1 : 0; }

qelCVolMedium* qelCVolDiskMedium::Duplicate() {
  if (!IsOpen()) return nullptr;
  // The caller owns the copy. Closing either medium leaves the other usable.
  auto* lpCopy = new qelCVolDiskMedium;
  lpCopy->m_file = m_file;
  lpCopy->m_strName = m_strName;
  return lpCopy;
}

int qelCVolDiskMedium::GetStatus(qelCVolStatus& rStatus) {
  std::memset(&rStatus, 0, sizeof rStatus);
  plat::FileStatus status;
  if (!m_file || !m_file->Status(status)) return 0;
  rStatus.m_mtime = status.lastWrite;
  rStatus.m_atime = status.lastAccess;
  rStatus.m_ctime = status.created;
  rStatus.m_size = status.size;
  // Only the low eight attribute bits fit the status field.
  rStatus.m_attribute = static_cast<BYTE>(status.attributes);
  std::string full = plat::FullPath(m_strName);
  // The copy stops one byte short of the array, and the zeros set above supply the terminator. A
  // longer path is cut off.
  std::strncpy(rStatus.m_szFullName, full.c_str(), sizeof rStatus.m_szFullName - 1);
  return 1;
}

int qelCVolDiskMedium::GetSize(std::uint64_t* lpSize) {
  // A null lpSize fails like a closed medium.
  return lpSize && m_file && m_file->Size(*lpSize) ? 1 : 0;
}

int qelCVolDiskMedium::ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) {
  return m_file && m_file->ReadAt(ofPosition, lpBuffer, dwBytes) ? 1 : 0;
}

int qelCVolDiskMedium::WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) {
  return m_file && m_file->WriteAt(ofPosition, lpBuffer, dwBytes) ? 1 : 0;
}

int qelCVolDiskMedium::SetSize(std::uint64_t dwSize) { return m_file && m_file->Resize(dwSize) ? 1 : 0; }

int qelCVolDiskMedium::SetLastWriteTime(const FILETIME& ftTime) {
  return m_file && m_file->SetLastWriteTime(ftTime) ? 1 : 0;
}
