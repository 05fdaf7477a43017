#include "copy_input.h"

#include "korvel_Object.h"
#include "korvel_VolFile.h"

namespace qelVolMakerInternal {

CFile* OpenMountedFileForCopy(LPCSTR lpszName, CFileStatus& rStatus, int& fStatus) {
  fStatus = 0;
  // While the engine runs, names are read as the game reads them; before it starts
  // (or after it stops) only the disk is there.
  qelCVolFile* lpVolFile = qelIsEngineInitialized() ? new qelCVolFile : nullptr;
  CFile* lpFile = lpVolFile ? lpVolFile : new CFile;
  CFileException error;
  if (!lpFile->Open(lpszName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
    delete lpFile;
    return nullptr;
  }
  // The class library's status is not virtual: ask the volume file for its own.
  if (lpVolFile ? lpVolFile->GetStatus(rStatus) : lpFile->GetStatus(rStatus)) {
    rStatus.m_ctime = rStatus.m_mtime;
    rStatus.m_atime = rStatus.m_mtime;
    fStatus = 1;
  }
  return lpFile;
}

}  // namespace qelVolMakerInternal
