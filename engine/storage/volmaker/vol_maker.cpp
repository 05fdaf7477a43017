// The volume builder: one volume object, owned while open, whose packing and
// unpacking it passes on.
#include <cstring>
#include <memory>

#include "class_file_medium.h"
#include "korvel_Exception.h"
#include "korvel_VolMaker.h"
#include "volume/volume_error.h"

using qelVolMakerInternal::CClassFileMedium;

qelCVolMaker::qelCVolMaker() : m_lpVolume(nullptr), m_dwMode(0) {}

qelCVolMaker::~qelCVolMaker() {
  try {
    Close();
  } catch (qelCException* lpException) {
    // A destructor cannot pass the failure on; the log has it.
    lpException->Ignore();
  } catch (...) {
  }
}

int qelCVolMaker::CheckOpen() const {
  qelCHECK_BASE(0 != m_lpVolume, nullptr, qelMsgUnexpectedValue);
  return m_lpVolume != nullptr;
}

void qelCVolMaker::Open(LPCSTR lpszVolumeName, DWORD dwMode, int nPack) {
  // Replacing an open volume without closing it would lose a written one's
  // directory and trailer: it is finished first.
  Close();
  std::unique_ptr<qelCVolume> volume(qelNEW qelCVolume);
  volume->Open(lpszVolumeName, dwMode, nPack);
  // Not a volume (read mode) or not a name: nothing to hold.
  if (!volume->IsOpen()) return;
  m_lpVolume = volume.release();
  m_dwMode = dwMode;
}

void qelCVolMaker::Pack(LPCSTR lpszDestAlias, LPCSTR lpszSrcName, const void* lpDirData, DWORD dwDirDataSize,
                        int nPack) {
  if (!CheckOpen()) return;
  m_lpVolume->FilePack(lpszDestAlias, lpszSrcName, lpDirData, dwDirDataSize, nPack);
}

void qelCVolMaker::Pack(LPCSTR lpszDestAlias, CFile* lpSrcFile, const void* lpDirData, DWORD dwDirDataSize,
                        const qelCVolStatus* lpStatus, int nPack) {
  if (!CheckOpen()) return;
  if (!lpSrcFile) {
    m_lpVolume->FilePack(lpszDestAlias, static_cast<qelCVolMedium*>(nullptr), lpDirData, dwDirDataSize, lpStatus,
                         nPack);
    return;
  }
  CClassFileMedium source(*lpSrcFile);
  m_lpVolume->FilePack(lpszDestAlias, &source, lpDirData, dwDirDataSize, lpStatus, nPack);
}

void qelCVolMaker::Unpack(LPCSTR lpszSrcAlias, LPCSTR lpszDestPath, LPCSTR lpszDestName) {
  if (!CheckOpen()) return;
  m_lpVolume->FileUnpack(lpszSrcAlias, lpszDestPath, lpszDestName);
}

void qelCVolMaker::Unpack(LPCSTR lpszSrcAlias, CFile* lpDestFile) {
  if (!CheckOpen()) return;
  qelCHECK_BASE(lpDestFile, "lpDestFile", qelMsgInvalidObjectPointer);
  if (!lpDestFile) return;
  // The item is read whole first, so that a failed read writes nothing.
  qelCVolMemoryMedium item;
  m_lpVolume->FileUnpack(lpszSrcAlias, &item);
  if (!item.GetLength()) return;
  try {
    lpDestFile->Write(item.GetData(), static_cast<UINT>(item.GetLength()));
  } catch (CException* e) {
    e->Delete();
    qelVolInternal::ThrowVolumeError("write failed (%s)", lpszSrcAlias ? lpszSrcAlias : "");
  }
}

int qelCVolMaker::GetStatus(LPCSTR lpszAlias, qelCVolStatus& rStatus) {
  if (!CheckOpen()) {
    std::memset(&rStatus, 0, sizeof rStatus);
    return 0;
  }
  return m_lpVolume->FileGetStatus(lpszAlias, rStatus);
}

int qelCVolMaker::Find(LPCSTR lpszAlias) {
  if (!CheckOpen()) return 0;
  return m_lpVolume->FileFind(lpszAlias);
}

void qelCVolMaker::Close() {
  if (!m_lpVolume) return;
  std::unique_ptr<qelCVolume> volume(m_lpVolume);
  m_lpVolume = nullptr;
  m_dwMode = 0;
  volume->Close();
}
