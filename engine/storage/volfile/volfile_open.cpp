// Opening and closing a volume file: an item of the mounted volumes (read through
// its item stream, or written to the cache folder), else a plain disk file.
#include <cerrno>
#include <cstring>

#include "korvel_Exception.h"
#include "platform/files.h"
#include "volfile_internal.h"
#include "volume/volume_stream.h"

using namespace qelVolFileInternal;
using Entry = qelCVolume::CVolEntry;

namespace {

// Drops an item stream unless released: back to its volume's pool when it came
// from one, else disconnected.
struct StreamGuard {
  qelHANDLE h = 0;
  std::weak_ptr<qelVolInternal::ReadStreamPool> pool;
  ~StreamGuard() {
    if (!h) return;
    qelVolInternal::AbandonStream(h);
    qelVolInternal::ReturnReadStream(pool, h);
  }
  qelHANDLE Release() {
    qelHANDLE kept = h;
    h = 0;
    return kept;
  }
};

std::string FolderOf(const std::string& strPath) {
  const std::size_t cut = strPath.find_last_of('/');
  return cut == std::string::npos ? std::string() : strPath.substr(0, cut);
}

}  // namespace

const CRuntimeClass qelCVolFile::classqelCVolFile = {"qelCVolFile", sizeof(qelCVolFile), &CFile::classCFile};

const CRuntimeClass* qelCVolFile::GetRuntimeClass() const { return &classqelCVolFile; }

qelCVolFile::qelCVolFile()
    : m_hllFile(0),
      m_fModeRead(1),
      m_fEmulation(0),
      m_dwLength(0),
      m_dwPosition(0),
      m_lpVolume(nullptr),
      m_lpEntry(nullptr),
      m_fCache(0),
      m_fCacheSubfolders(0),
      m_szCachePath{},
      m_Entry{} {
  qelCHECK_TEXT(qelIsEngineInitialized(), "qelIsEngineInitialized ()", nullptr, qelMsgNotInitialized);
}

qelCVolFile::qelCVolFile(LPCSTR lpszAlias, DWORD dwOpenFlags) : qelCVolFile() {
  CFileException error;
  if (!Open(lpszAlias, dwOpenFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName.c_str());
}

qelCVolFile::~qelCVolFile() {
  if (!m_hllFile) return;
  try {
    Close();
  } catch (CFileException* e) {
    e->Delete();
  } catch (qelCException* e) {
    // A destructor cannot pass the failure on; the log has it.
    e->Ignore();
  }
}

void qelCVolFile::ResetItem() {
  m_hllFile = 0;
  m_ReadStreams.reset();
  m_dwLength = 0;
  m_dwPosition = 0;
  m_lpVolume = nullptr;
  m_lpEntry = nullptr;
  m_fModeRead = 1;
  std::memset(&m_Entry, 0, sizeof m_Entry);
  m_strAlias.clear();
}

BOOL qelCVolFile::Open(LPCSTR lpszName, UINT nOpenFlags, CFileException* pException) {
  qelCHECK_BASE(lpszName, "lpszName", qelMsgInvalidStringPointer);
  qelCHECK_TEXT(0 == (typeText & nOpenFlags), "0 == (typeText & nOpenFlags)", nullptr, qelMsgInvalidParameter);
  qelCHECK_TEXT(0 == (modeNoTruncate & nOpenFlags), "0 == (modeNoTruncate & nOpenFlags)", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_TEXT(0 == (modeReadWrite & nOpenFlags), "0 == (modeReadWrite & nOpenFlags)", nullptr,
                qelMsgInvalidParameter);
  if (m_hllFile || m_fEmulation) Abort();
  if (pException) pException->Clear();

  CFileInfo info;
  const int fHit = LookupAlias(lpszName, info);
  const int fWrite = (nOpenFlags & modeWrite) ? 1 : 0;
  int nCause = CFileException::fileNotFound;
  LONG lOsError = ENOENT;
  // A read-write item does not exist; a plain file gets the same answer for one interface.
  if (lpszName && *lpszName && !(nOpenFlags & modeReadWrite)) {
    try {
      if (!fHit) {
        if (nOpenFlags & openExact) {
          // Not in a volume, and the disk may not answer.
        } else {
          return OpenPlain(lpszName, fWrite, pException);
        }
      } else if (OpenItem(info, fWrite)) {
        SetFilePath(lpszName);
        return 1;
      }
    } catch (CFileException* e) {
      nCause = e->m_cause;
      lOsError = e->m_lOsError;
      e->Delete();
      ResetItem();
    } catch (qelCException* e) {
      // A damaged chunk: the item is there but does not open; the log has the reason.
      e->Ignore();
      ResetItem();
      nCause = CFileException::hardIO;
      lOsError = EIO;
    }
  }
  if (pException) {
    pException->m_cause = nCause;
    pException->m_lOsError = lOsError;
    LPCSTR lpszAlias = fHit ? DirEntryOf(info).m_lpszAlias : nullptr;
    pException->m_strFileName = lpszAlias ? lpszAlias : (lpszName ? lpszName : "");
  }
  return 0;
}

BOOL qelCVolFile::OpenPlain(LPCSTR lpszName, int fWrite, CFileException* pException) {
  std::string strCache;
  LPCSTR lpszPath = lpszName;
  BOOL fOpened = 0;
  if (!fWrite) {
    WIN32_FIND_DATA data;
    if (CheckIfCached(lpszName, strCache, &data) && !(data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY))
      lpszPath = strCache.c_str();
    fOpened = CFile::Open(lpszPath, modeRead | shareDenyWrite, pException);
  } else {
    if (m_fCache) {
      if (!MakeCachePath(lpszName, strCache)) {
        if (pException) {
          pException->m_cause = CFileException::badPath;
          pException->m_lOsError = EACCES;
          pException->m_strFileName = lpszName;
        }
        return 0;
      }
      plat::MakeFolders(FolderOf(strCache));
      lpszPath = strCache.c_str();
    }
    fOpened = CFile::Open(lpszPath, modeCreate | modeWrite | shareExclusive, pException);
  }
  if (!fOpened) return 0;
  m_fEmulation = 1;
  SetFilePath(lpszName);
  return 1;
}

BOOL qelCVolFile::OpenItem(const CFileInfo& info, int fWrite) {
  qelCVolume* lpVolume = info.m_lpVolume;
  Entry entry;
  if (!lpVolume->GetEntry(info.m_dwEntry, entry)) return 0;
  // Folders and empty files cannot be opened.
  const DWORD dwFile = Entry::validEntry | Entry::validFileData;
  if ((entry.m_dwFlags & dwFile) != dwFile) return 0;
  LPCSTR lpszAlias = lpVolume->GetEntryAlias(entry);
  LPCSTR lpszSrc = lpVolume->GetEntrySrcName(entry);
  if (!lpszAlias) return 0;
  if (entry.m_dwSrcSize == 0) {
    // Not found, as an item without bytes has always answered; its system error says
    // why, and so does the log, for readers that would otherwise report it missing.
    qelLOG('W', "item %s is empty: it has no bytes to open", lpszAlias);
    throw new CFileException(CFileException::fileNotFound, ENODATA, lpszAlias);
  }

  std::string strCache;
  WIN32_FIND_DATA data;
  const int fCached = CheckIfCached(lpszSrc ? lpszSrc : lpszAlias, strCache, &data) &&
                      !(data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY);
  StreamGuard stream;
  DWORD dwLength = 0;
  if (!fWrite) {
    if (fCached) {
      // A cached copy holds one chunk, or is read whole as a plain item.
      qelCVolDiskMedium copy;
      if (!copy.Open(strCache.c_str(), qelCVolDiskMedium::modeRead)) return 0;
      if (!(stream.h = qelCVolume::LowLevelConnectTo(&copy, 1, qelVolPackDefault))) return 0;
      dwLength = qelCVolume::LowLevelOpen(stream.h, 0);
    } else {
      // The volume's kept streams: an item costs no stream, buffer or decompressor of its own.
      // Its first read takes the whole chunk when it is small.
      DWORD dwChunkBytes = 0;
      qelVolInternal::ChunkView view;
      bool fInMemory = false;
      if (const auto& lpPool = lpVolume->GetReadStreams()) {
        stream.pool = lpPool;
        stream.h = lpPool->Take();
        dwChunkBytes = lpPool->ChunkBytes(info.m_dwEntry);
        fInMemory = lpPool->ChunkInMemory(info.m_dwEntry, view);
      } else {
        stream.h = qelCVolume::LowLevelConnectTo(lpVolume->GetFile(), 1, qelVolPackDefault);
      }
      if (!stream.h) return 0;
      dwLength = qelVolInternal::OpenStream(stream.h, lpVolume->GetItemPosition(entry), lpVolume->GetVolumeEnd(),
                                            dwChunkBytes, fInMemory ? &view : nullptr);
      // The entry and its chunk must agree before either size is believed.
      if (dwLength != entry.m_dwSrcSize) {
        qelLOG('E', "item %s: its chunk holds %u bytes, its entry says %u", lpszAlias, dwLength, entry.m_dwSrcSize);
        throw new CFileException(CFileException::hardIO, EIO, lpszAlias);
      }
    }
  } else {
    // Items are written only to the cache folder.
    if (!m_fCache || strCache.empty()) return 0;
    plat::MakeFolders(FolderOf(strCache));
    qelCVolDiskMedium copy;
    if (!copy.Open(strCache.c_str(), qelCVolDiskMedium::modeCreate)) return 0;
    if (!(stream.h = qelCVolume::LowLevelConnectTo(&copy, 0, qelVolPackDefault))) return 0;
    qelCVolume::LowLevelCreate(stream.h, qelVolPackDefault);
  }
  m_ReadStreams = stream.pool;
  m_hllFile = stream.Release();
  m_fModeRead = fWrite ? 0 : 1;
  m_dwLength = dwLength;
  m_dwPosition = 0;
  m_lpVolume = lpVolume;
  m_Entry = entry;
  m_lpEntry = &m_Entry;
  m_strAlias = lpszAlias;
  return 1;
}

void qelCVolFile::Close() {
  if (m_fEmulation) {
    m_fEmulation = 0;
    CFile::Close();
    return;
  }
  if (!m_hllFile) return;
  qelHANDLE hllFile = m_hllFile;
  const std::weak_ptr<qelVolInternal::ReadStreamPool> pool = std::move(m_ReadStreams);
  ResetItem();
  SetFilePath(nullptr);
  try {
    qelCVolume::LowLevelClose(hllFile, nullptr, 0);
  } catch (...) {
    qelCVolume::LowLevelDisconnect(hllFile);
    throw;
  }
  qelVolInternal::ReturnReadStream(pool, hllFile);
}

void qelCVolFile::Abort() {
  try {
    Close();
  } catch (CFileException* e) {
    e->Delete();
  } catch (qelCException* e) {
    e->Ignore();
  }
  CFile::Abort();
}

void qelCVolFile::Flush() {
  if (m_fEmulation) CFile::Flush();
}
