// The copier: one name, as the game sees it, copied buffer by buffer to a disk file
// that then carries the input's time stamps. Every outcome is a result code and a
// log line; nothing is thrown.
#include <string>

#include "copy_input.h"
#include "korvel_Exception.h"
#include "korvel_Tools.h"
#include "korvel_VolMaker.h"
#include "platform/file_status.h"
#include "platform/files.h"

using qelVolMakerInternal::OpenMountedFileForCopy;

namespace {

void CloseQuietly(CFile*& lpFile) {
  if (!lpFile) return;
  lpFile->Abort();
  delete lpFile;
  lpFile = nullptr;
}

}  // namespace

qelCCopier::qelCCopier()
    : m_lpInFile(nullptr),
      m_lpOutFile(nullptr),
      m_lpBuffer(nullptr),
      m_dwPos(0),
      m_dwBufSize(0),
      m_InStatus{},
      m_fInStatus(0) {}

qelCCopier::~qelCCopier() { Release(); }

void qelCCopier::Release() {
  CloseQuietly(m_lpInFile);
  CloseQuietly(m_lpOutFile);
  m_lpBuffer = static_cast<BYTE*>(qelMemFree(m_lpBuffer));
  m_fInStatus = 0;
}

int qelCCopier::Open(LPCSTR lpszInFile, LPCSTR lpszOutFile, DWORD dwBufSize) {
  qelCHECK_TEXT(lpszInFile != nullptr, "lpszInFile!=0", nullptr, qelMsgInvalidStringPointer);
  qelCHECK_TEXT(lpszOutFile != nullptr, "lpszOutFile!=0", nullptr, qelMsgInvalidStringPointer);
  qelCHECK_BASE(dwBufSize > 0, nullptr, qelMsgInvalidParameter);
  Release();
  m_dwPos = 0;
  if (!lpszInFile) return res_ErrorRead;
  if (!lpszOutFile) return res_ErrorWrite;
  if (!dwBufSize) return res_ErrorMemory;
  qelLOG('M', "Start copy %s -> %s", lpszInFile, lpszOutFile);
  m_dwBufSize = dwBufSize;

  m_lpInFile = OpenMountedFileForCopy(lpszInFile, m_InStatus, m_fInStatus);
  if (!m_lpInFile) {
    qelLOG('M', "Copy open - res_ErrorRead");
    return res_ErrorRead;
  }
  // Creating the output truncates it: a file copied onto itself would be lost.
  bool fSelf = m_fInStatus && plat::FullPath(lpszOutFile) == m_InStatus.m_szFullName;
  m_lpOutFile = new CFile;
  CFileException error;
  if (fSelf || !qelCreateDestinationFolder(lpszOutFile, nullptr, 0) ||
      !m_lpOutFile->Open(lpszOutFile, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive |
                                          CFile::typeBinary, &error)) {
    qelLOG('M', "Copy open - res_ErrorWrite");
    Release();
    return res_ErrorWrite;
  }
  m_lpBuffer = static_cast<BYTE*>(qelMemAlloc(m_dwBufSize, qelMEMDEFAULT, 0, 0));
  if (!m_lpBuffer) {
    qelLOG('M', "Copy open - res_ErrorMemory");
    Release();
    return res_ErrorMemory;
  }
  qelLOG('M', "Copy open - res_OK");
  return res_OK;
}

int qelCCopier::Copy() {
  qelCHECK_BASE(m_lpInFile && m_lpOutFile && m_lpBuffer, nullptr, qelMsgIllegalOperation);
  if (!m_lpInFile || !m_lpOutFile || !m_lpBuffer) return res_ErrorRead;
  try {
    UINT nRead = m_lpInFile->Read(m_lpBuffer, m_dwBufSize);
    if (!nRead) return res_EOF;
    m_lpOutFile->Write(m_lpBuffer, nRead);
    m_dwPos += nRead;
    return nRead < m_dwBufSize ? res_EOF : res_OK;
  } catch (CException* e) {
    // The failed copy is told by the result: the library-wide engine exception must not
    // keep "read failed" for the next, unrelated error to show.
    if (e == &_CriticalException)
      _CriticalException.Ignore();
    else
      e->Delete();
    qelLOG('M', "Copy error - res_ErrorMemory");
    return res_ErrorRead;
  }
}

void qelCCopier::Close() {
  const int fIn = m_lpInFile && m_fInStatus;
  CFileStatus out;
  int fOut = 0;
  std::string strOutPath;
  try {
    if (m_lpInFile) m_lpInFile->Close();
  } catch (CException* e) {
    e->Delete();
  }
  try {
    if (m_lpOutFile) {
      strOutPath = m_lpOutFile->GetFilePath();
      fOut = m_lpOutFile->GetStatus(out);
      m_lpOutFile->Close();
    }
  } catch (CException* e) {
    e->Delete();
  }
  if (fIn && fOut) {
    // The output keeps its own attributes and takes the input's times.
    out.m_ctime = m_InStatus.m_ctime;
    out.m_mtime = m_InStatus.m_mtime;
    out.m_atime = m_InStatus.m_atime;
    try {
      CFile::SetStatus(strOutPath.c_str(), out);
    } catch (CException* e) {
      e->Delete();
    }
  }
  Release();
}

int qelCopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, int bFailIfExists) {
  if (bFailIfExists && qelFileExist(lpNewFileName)) return 0;
  qelCCopier copier;
  const int nOpened = copier.Open(lpExistingFileName, lpNewFileName, 64000);
  // The copier had created the output when only its buffer was missing.
  if (nOpened == qelCCopier::res_ErrorMemory && lpNewFileName) plat::RemoveFile(lpNewFileName);
  if (nOpened != qelCCopier::res_OK) return 0;
  int nResult;
  do {
    nResult = copier.Copy();
  } while (nResult == qelCCopier::res_OK);
  copier.Close();
  if (nResult != qelCCopier::res_EOF) {
    // Part of a file with the whole file's time stamps is no copy of it.
    plat::RemoveFile(lpNewFileName);
    return 0;
  }
  return 1;
}
