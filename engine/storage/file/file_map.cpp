// Whole files mapped into memory, each behind an engine handle whose release ends
// the view and closes the file.
#include <new>

#include "korvel_Diag.h"
#include "korvel_File.h"
#include "korvel_Memory.h"
#include "platform/file_mapping.h"

namespace {

// One mapped file, owned by its handle. The system needs no mapping object beside
// the view, so the record holds the file, the view and its size.
struct CFileMap {
  CFile hFile;
  BYTE* lpbMem = nullptr;
  DWORD dwSize = 0;
};

constexpr DWORD kNoSizeChange = 0xFFFFFFFF;

void Destroy(CFileMap* lpMap, DWORD dwSize) {
  if (lpMap->lpbMem) plat::UnmapFileView(lpMap->lpbMem, lpMap->dwSize);
  lpMap->lpbMem = nullptr;
  try {
    if (dwSize != kNoSizeChange && lpMap->hFile.m_hFile != CFile::hFileNull) lpMap->hFile.SetLength(dwSize);
  } catch (CFileException* e) {
    qelLOG('E', "file map: cannot set the length of %s to %u", lpMap->hFile.GetFilePath().c_str(),
           static_cast<unsigned>(dwSize));
    e->Delete();
  }
  lpMap->hFile.Abort();
  delete lpMap;
}

DWORD ReleaseFileMap(qelHNDVALUE dwValue, DWORD dwParam) {
  Destroy(reinterpret_cast<CFileMap*>(dwValue), dwParam);
  return 0;
}

// The record behind a map handle; null (after a check) for anything else.
CFileMap* MapOf(qelHANDLE hFile) {
  bool valid = qelHndIsValid(hFile) != 0 && qellpHMemory[hFile & 0xFFFF].m_ReleaseCallback == ReleaseFileMap;
  qelCHECK_TEXT(valid, "qelHndIsValid (hFile)", nullptr, qelMsgInvalidHandle);
  return valid ? reinterpret_cast<CFileMap*>(qellpHMemory[hFile & 0xFFFF].m_dwValue) : nullptr;
}

// Opens the file and sizes it as the mode asks; false when a system step fails.
bool OpenForMode(CFileMap& map, LPCSTR lpszName, int nMode, DWORD dwSize, bool& writable) {
  CFileException error;
  if (nMode & qelFileMapRead) {
    qelCHECK_BASE(dwSize == 0, nullptr, qelMsgInvalidParameter);
    writable = false;
    return map.hFile.Open(lpszName, CFile::modeRead | CFile::shareDenyWrite, &error) != 0;
  }
  writable = true;
  bool create;
  if (nMode & qelFileMapCreate) {
    qelCHECK_BASE(dwSize != 0, nullptr, qelMsgInvalidParameter);
    if (dwSize == 0) return false;
    create = true;
  } else if (nMode & qelFileMapModify) {
    create = dwSize != 0;
  } else {
    qelCHECK_TEXT(false, "qelFailAlways", nullptr, qelMsgInvalidParameter);
    return false;
  }
  UINT flags = CFile::modeReadWrite | CFile::shareExclusive | (create ? UINT{CFile::modeCreate} : 0u);
  if (!map.hFile.Open(lpszName, flags, &error)) return false;
  if (create) map.hFile.SetLength(dwSize);
  return true;
}

}  // namespace

qelHANDLE qelFileMapOpen(LPCSTR lpszName, int nMode, DWORD dwSize) {
  qelCHECK_BASE(lpszName != 0, nullptr, qelMsgInvalidStringPointer);
  if (!lpszName) return 0;
  auto* lpMap = new (std::nothrow) CFileMap;
  if (!lpMap) return 0;
  qelHANDLE hMap = qelHndCreate(reinterpret_cast<qelHNDVALUE>(lpMap), ReleaseFileMap);
  if (!hMap) {
    delete lpMap;
    return 0;
  }
  bool ok = false;
  try {
    bool writable = false;
    if (OpenForMode(*lpMap, lpszName, nMode, dwSize, writable)) {
      DWORD length = lpMap->hFile.GetLength();
      // A file of more than 4 GB reports the largest length: it cannot be mapped whole.
      if (length != 0xFFFFFFFF) {
        lpMap->dwSize = length;
        lpMap->lpbMem = static_cast<BYTE*>(
            plat::MapFileView(lpMap->hFile.m_hFile, length, writable, (nMode & qelFileMapRandom) != 0));
        ok = lpMap->lpbMem != nullptr;
      }
    }
  } catch (CFileException* e) {
    e->Delete();
    ok = false;
  }
  if (!ok) {
    // Nothing is written back: a failed open leaves the file's length as it is.
    qelHndRelease(hMap, kNoSizeChange);
    return 0;
  }
  return hMap;
}

void qelFileMapClose(qelHANDLE hFile, DWORD dwSize) {
  if (!MapOf(hFile)) return;
  qelHndRelease(hFile, dwSize);
}

DWORD qelFileMapSize(qelHANDLE hFile) {
  CFileMap* lpMap = MapOf(hFile);
  return lpMap ? lpMap->dwSize : 0;
}

void* qelFileMapPtr(qelHANDLE hFile) {
  CFileMap* lpMap = MapOf(hFile);
  return lpMap ? lpMap->lpbMem : nullptr;
}
