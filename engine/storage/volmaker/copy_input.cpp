#include "copy_input.h"

namespace qelVolMakerInternal {

CFile* OpenMountedFileForCopy(LPCSTR lpszName, CFileStatus& rStatus, int& fStatus) {
  fStatus = 0;
  auto* lpFile = new CFile;
  CFileException error;
  if (!lpFile->Open(lpszName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
    delete lpFile;
    return nullptr;
  }
  if (lpFile->GetStatus(rStatus)) {
    rStatus.m_ctime = rStatus.m_mtime;
    rStatus.m_atime = rStatus.m_mtime;
    fStatus = 1;
  }
  return lpFile;
}

}  // namespace qelVolMakerInternal
