// Volumes in disk files.
#include "korvel_Volume.h"

qelCVolMedium::~qelCVolMedium() = default;

int qelCVolDiskMedium::Open(LPCSTR lpszName, int nMode) {
  using Mode = plat::PlainFile::Mode;
  if (!lpszName) return 0;
  Mode mode = nMode == modeCreate ? Mode::Create : nMode == modeUpdate ? Mode::Update : Mode::Read;
  return m_file.Open(lpszName, mode) ? 1 : 0;
}

void qelCVolDiskMedium::Close() { m_file.Close(); }

int qelCVolDiskMedium::IsOpen() const { return m_file.IsOpen() ? 1 : 0; }

int qelCVolDiskMedium::GetSize(std::uint64_t* lpSize) {
  return lpSize && m_file.Size(*lpSize) ? 1 : 0;
}

int qelCVolDiskMedium::ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) {
  return m_file.ReadAt(ofPosition, lpBuffer, dwBytes) ? 1 : 0;
}

int qelCVolDiskMedium::WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) {
  return m_file.WriteAt(ofPosition, lpBuffer, dwBytes) ? 1 : 0;
}

int qelCVolDiskMedium::SetSize(std::uint64_t dwSize) { return m_file.Resize(dwSize) ? 1 : 0; }

int qelCVolDiskMedium::SetLastWriteTime(const FILETIME& ftTime) {
  return m_file.SetLastWriteTime(ftTime) ? 1 : 0;
}
