// Packing items into a volume being written: one chunk per item with bytes,
// one directory entry per item.
#include <cstring>

#include "korvel_Volume.h"
#include "platform/file_status.h"
#include "volume_error.h"
#include "volume_stream.h"

using namespace qelVolInternal;
using Entry = qelCVolume::CVolEntry;

namespace {

// Tested against the status's attribute byte. An item with this bit gets a directory entry but no
// chunk and no file data flag.
constexpr DWORD kFolderBit = 0x10;
constexpr DWORD kPackPiece = 65536;

// Frees a tracked block when it goes out of scope.
struct PackBlock {
  BYTE* p = nullptr;
  // Frees the piece on every way out of the scope, including the throws while an item is copied.
  ~PackBlock() { qelMemFree(p); }
};

// The zero fill and the copy of at most size - 1 characters keep the name terminated even when it
// is cut. A null name leaves it empty, which PackEntry takes as unnamed.
void SetFullName(qelCVolStatus& status, LPCSTR lpszName) {
  std::memset(status.m_szFullName, 0, sizeof status.m_szFullName);
  if (lpszName) std::strncpy(status.m_szFullName, lpszName, sizeof status.m_szFullName - 1);
}

}  // namespace

void qelCVolume::FilePack(LPCSTR lpszDestAlias, qelCVolMedium* lpSrcFile, const void* lpDirData,
                          DWORD dwDirDataSize, const qelCVolStatus* lpStatus, int nPack) {
  qelCHECK_TEXT((qelVolModeWrite == m_nOpenMode) || (qelVolModeAppend == m_nOpenMode),
                "(qelVolModeWrite == m_nOpenMode) || (qelVolModeAppend == m_nOpenMode)", nullptr,
                qelMsgIllegalOperation);
  if (m_nOpenMode != qelVolModeWrite) return;
  qelCHECK_BASE(lpszDestAlias, "lpszDestAlias", qelMsgInvalidStringPointer);
  if (!lpszDestAlias) return;
  qelCVolStatus status;
  if (lpStatus)
    status = *lpStatus;
  else if (!lpSrcFile || !lpSrcFile->GetStatus(status))
    std::memset(&status, 0, sizeof status);
  // The status comes from the caller or the medium, and PackEntry hands this name on as a C
  // string, so a terminator is forced here.
  status.m_szFullName[sizeof status.m_szFullName - 1] = 0;
  PackEntry(lpszDestAlias, lpSrcFile, lpDirData, dwDirDataSize, status, nPack);
}

void qelCVolume::FilePack(LPCSTR lpszDestAlias, LPCSTR lpszSrcName, const void* lpDirData,
                          DWORD dwDirDataSize, int nPack) {
  qelCHECK_TEXT((qelVolModeWrite == m_nOpenMode) || (qelVolModeAppend == m_nOpenMode),
                "(qelVolModeWrite == m_nOpenMode) || (qelVolModeAppend == m_nOpenMode)", nullptr,
                qelMsgIllegalOperation);
  if (m_nOpenMode != qelVolModeWrite) return;
  qelCHECK_BASE(lpszDestAlias, "lpszDestAlias", qelMsgInvalidStringPointer);
  if (!lpszDestAlias) return;
  // Without a source name, the alias doubles as the path to read from.
  if (!lpszSrcName) lpszSrcName = lpszDestAlias;
  plat::FileStatus found;
  if (!plat::GetFileStatus(lpszSrcName, found)) ThrowVolumeError("file not found (%s)", lpszSrcName);
  qelCVolStatus status;
  std::memset(&status, 0, sizeof status);
  // A folder is never opened. PackEntry skips the data because of the folder bit in the
  // attributes, not because the medium is null.
  if (found.folder) {
    status.m_mtime = found.lastWrite;
    status.m_attribute = static_cast<BYTE>(found.attributes);
    SetFullName(status, lpszSrcName);
    PackEntry(lpszDestAlias, nullptr, lpDirData, dwDirDataSize, status, nPack);
    return;
  }
  qelCVolDiskMedium file;
  if (!file.Open(lpszSrcName, qelCVolDiskMedium::modeRead))
    ThrowVolumeError("cannot open input file (%s)", lpszSrcName);
  file.GetStatus(status);
  // Done after GetStatus so that the entry records the path given here, whatever name the medium
  // reported.
  SetFullName(status, lpszSrcName);
  PackEntry(lpszDestAlias, &file, lpDirData, dwDirDataSize, status, nPack);
}

// Both FilePack overloads end here. The chunk is written and closed first and the entry added
// last, so an item that fails midway never reaches the directory.
void qelCVolume::PackEntry(LPCSTR lpszDestAlias, qelCVolMedium* lpSrcFile, const void* lpDirData,
                           DWORD dwDirDataSize, const qelCVolStatus& status, int nPack) {
  qelCHECK_TEXT((qelVolPackFastest == nPack) || (qelVolPackDefault == nPack) || (qelVolPackSmallest == nPack) ||
                    (qelVolPackPreserve == nPack),
                "(qelVolPackFastest == nPack) || (qelVolPackDefault == nPack) || (qelVolPackSmallest == nPack)|| "
                "(qelVolPackPreserve == nPack)",
                nullptr, qelMsgInvalidParameter);
  if (nPack != qelVolPackFastest && nPack != qelVolPackDefault && nPack != qelVolPackSmallest)
    nPack = qelVolPackPreserve;
  // A named status supplies the entry's attributes, time and source name. An unnamed one gets no
  // attributes flag, the current time and the alias as its source name.
  const bool fNamed = status.m_szFullName[0] != 0;
  CVolEntry entry;
  std::memset(&entry, 0, sizeof entry);
  // Stays in place for folders and for empty items. An empty item still has the file data flag,
  // with size 0.
  entry.m_ofFileData = qelVolNoOffset;
  DWORD dwFlags = Entry::validEntry;
  if (fNamed) {
    dwFlags |= Entry::validSrcAttributes;
    entry.m_dwSrcAttributes = status.m_attribute;
  }
  if (!(status.m_attribute & kFolderBit)) {
    dwFlags |= Entry::validFileData;
    qelCHECK_BASE(lpSrcFile, "lpSrcFile", qelMsgInvalidObjectPointer);
    std::uint64_t dwSize = 0;
    if (lpSrcFile && !lpSrcFile->GetSize(&dwSize)) ThrowVolumeError("read failed");
    // Items are 32-bit sized.
    if (dwSize > 0xFFFFFFFFu) ThrowVolumeError("read failed");
    if (dwSize) {
      PackBlock piece;
      if (!(piece.p = static_cast<BYTE*>(qelMemAlloc(kPackPiece, qelMEMDEFAULT, 0, 0))))
        ThrowVolumeError("read failed");
      std::uint64_t ofChunk = LowLevelCreate(m_hllStream, nPack);
      try {
        // The directory counts in 32 bits from the volume start.
        if (ofChunk - m_ofVolumeStart >= qelVolNoOffset) ThrowVolumeError("write failed");
        for (std::uint64_t done = 0; done < dwSize;) {
          // An item of 150000 bytes goes through as 65536, 65536 and 18928.
          DWORD dwBytes = dwSize - done < kPackPiece ? static_cast<DWORD>(dwSize - done) : kPackPiece;
          if (!lpSrcFile->ReadAt(done, piece.p, dwBytes)) ThrowVolumeError("read failed");
          LowLevelWrite(m_hllStream, piece.p, dwBytes);
          done += dwBytes;
        }
        // Closing finishes the packed data and fills in the chunk header, so it can fail like any
        // write and belongs inside the try.
        LowLevelClose(m_hllStream, nullptr, 0);
      } catch (...) {
        // The volume stays usable; the bytes written so far stay without an entry.
        AbandonStream(m_hllStream);
        throw;
      }
      // Relative to the volume, not the file: a chunk at 5000 in a volume that starts at 1000 is
      // recorded as 4000.
      entry.m_ofFileData = static_cast<DWORD>(ofChunk - m_ofVolumeStart);
    }
    // The size before packing; the check above makes the cast lossless.
    entry.m_dwSrcSize = static_cast<DWORD>(dwSize);
  }
  entry.m_dwFlags = dwFlags;
  entry.m_ftLastWriteTime = WholeSeconds(fNamed ? status.m_mtime : plat::CurrentFileTime());
  m_lpBuilder->Add(entry, lpszDestAlias, fNamed ? status.m_szFullName : lpszDestAlias, lpDirData,
                   dwDirDataSize);
  // Counted only once Add has returned, so an exception there leaves the count as it was.
  ++m_dwNumEntries;
}
