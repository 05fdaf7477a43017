// A file of the class library seen as the bytes of a volume medium, so that the
// builder can pack from the files its callers open. Read only.
#pragma once
#include "korvel_Volume.h"
#include "platform/class_file.h"

namespace qelVolMakerInternal {

class CClassFileMedium : public qelCVolMedium {
 public:
  explicit CClassFileMedium(CFile& file) : m_file(file) {}

  // No second object can share a class-library file's position.
  qelCVolMedium* Duplicate() override { return nullptr; }
  // The file's times, size, attributes and full path.
  int GetStatus(qelCVolStatus& rStatus) override;
  int GetSize(std::uint64_t* lpSize) override;
  int ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) override;
  int WriteAt(std::uint64_t, const void*, DWORD) override { return 0; }
  int SetSize(std::uint64_t) override { return 0; }
  int SetLastWriteTime(const FILETIME&) override { return 0; }

 private:
  CFile& m_file;
};

// A class-library status in the volume's terms (UTC FILETIMEs, the full name).
void StatusFromClassFile(const CFileStatus& from, qelCVolStatus& to);

}  // namespace qelVolMakerInternal
