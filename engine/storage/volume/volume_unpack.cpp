// Unpacking items to disk files or file objects. Names come from the volume, so
// the path they make is checked before anything is created: an item never lands
// outside the folder it is unpacked to.
#include <cstring>
#include <string>

#include "korvel_Volume.h"
#include "platform/file_status.h"
#include "platform/files.h"
#include "strings/path_names.h"
#include "volume_error.h"
#include "volume_stream.h"

using namespace qelVolInternal;
using Entry = qelCVolume::CVolEntry;
using qelpath::HasDrive;
using qelpath::IsSeparator;
using qelpath::RootRelative;

namespace {

// Copies volume items out, either to a path on disk or onto the end of a medium the caller
// supplies. The public methods find the entry by alias or index and reject bad arguments; the disk
// variants then share one routine that settles the name, makes the folders and creates the file.
// Both routes end in ReadItem, which pumps the item through the volume's single stream in pieces.
// A failure travels up as an exception, and each level undoes its own part: the stream is
// abandoned, then the partial output is removed or cut off.
constexpr DWORD kUnpackPiece = 65536;

// A name stays below the folder it is joined to: no ".." part, no drive, and no
// leading separator unless the root-relative rules placed it there.
bool StaysBelowRoot(const std::string& name, bool fLeadingSeparatorOk) {
  // An empty name is refused too, since the joined path would name the folder and no file.
  if (name.empty() || HasDrive(name)) return false;
  if (!fLeadingSeparatorOk && IsSeparator(name[0])) return false;
  return !qelpath::HasParentPart(name);
}

// Frees a tracked block when it goes out of scope.
struct UnpackBlock {
  BYTE* p = nullptr;
  ~UnpackBlock() { qelMemFree(p); }
};

}  // namespace

void qelCVolume::ReadItem(const CVolEntry& entry, qelCVolMedium& sink, std::uint64_t ofSink,
                          LPCSTR lpszSinkName) {
  // An entry without data, or with a size of zero, succeeds without touching the stream or the
  // sink.
  if (!(entry.m_dwFlags & Entry::validFileData) || entry.m_dwSrcSize == 0) return;
  DWORD dwSize = LowLevelOpen(m_hllStream, GetItemPosition(entry), GetVolumeEnd());
  UnpackBlock piece;
  try {
    // The entry and its chunk must agree before either size is used.
    if (dwSize != entry.m_dwSrcSize) {
      qelLOG('E', "item %s: its chunk holds %u bytes, its entry says %u", GetEntryAlias(entry), dwSize,
             entry.m_dwSrcSize);
      ThrowVolumeError("read failed");
    }
    if (!(piece.p = static_cast<BYTE*>(qelMemAlloc(kUnpackPiece, qelMEMDEFAULT, 0, 0))))
      ThrowVolumeError("read failed");
    for (DWORD done = 0; done < dwSize;) {
      // The last piece is whatever remains: 150000 bytes go as 65536, 65536 and 18928. As the
      // request never exceeds the remainder, a shorter read counts as a failure.
      DWORD dwWanted = dwSize - done < kUnpackPiece ? dwSize - done : kUnpackPiece;
      DWORD dwBytesRead = LowLevelRead(m_hllStream, piece.p, dwWanted);
      if (dwBytesRead != dwWanted) ThrowVolumeError("read failed");
      if (!sink.WriteAt(ofSink + done, piece.p, dwBytesRead)) ThrowVolumeError("write failed (%s)", lpszSinkName);
      done += dwBytesRead;
    }
    // Closing stays inside the try, so that an error raised here also abandons the chunk.
    LowLevelClose(m_hllStream, nullptr, 0);
  } catch (...) {
    // The stream belongs to the volume and serves later items, so it must not be left with this
    // chunk open.
    AbandonStream(m_hllStream);
    throw;
  }
}

void qelCVolume::FileUnpack(LPCSTR lpszSrcAlias, LPCSTR lpszDestRoot, LPCSTR lpszDestName) {
  CVolEntry entry;
  int blnOK = Lookup(lpszSrcAlias, entry);
  qelCHECK(blnOK, qelMsgInvalidParameter);
  if (!blnOK) return;
  UnpackToDisk(entry, lpszDestRoot, lpszDestName);
}

void qelCVolume::EntryUnpack(DWORD dwIndex, LPCSTR lpszDestRoot, LPCSTR lpszDestName) {
  qelCHECK_TEXT(qelVolModeRead == m_nOpenMode, "qelVolModeRead == m_nOpenMode", nullptr, qelMsgIllegalOperation);
  CVolEntry entry;
  int blnOK = GetEntry(dwIndex, entry) && (entry.m_dwFlags & Entry::validEntry);
  qelCHECK(blnOK, qelMsgOutOfRange);
  // Repeats the conditions in case the checks above report and return.
  if (!blnOK || m_nOpenMode != qelVolModeRead) return;
  UnpackToDisk(entry, lpszDestRoot, lpszDestName);
}

void qelCVolume::UnpackToDisk(const CVolEntry& entry, LPCSTR lpszDestRoot, LPCSTR lpszDestName) {
  const LPCSTR lpszSrcAlias = GetEntryAlias(entry);
  std::string root = lpszDestRoot ? lpszDestRoot : ".";
  std::string name;
  bool fLeadingSeparatorOk = false;
  // A name given by the caller may not begin with a separator. The item's own source name may do
  // so only when a root is given, after RootRelative has reworked it; without a root it must
  // already be relative.
  if (lpszDestName) {
    name = lpszDestName;
  } else {
    LPCSTR lpszSrc = GetEntrySrcName(entry);
    name = lpszSrc ? lpszSrc : "";
    if (lpszDestRoot) {
      name = RootRelative(name);
      fLeadingSeparatorOk = true;
    }
  }
  if (!StaysBelowRoot(name, fLeadingSeparatorOk)) {
    qelLOG('E', "unpacking %s refused: the name \"%s\" leads out of \"%s\"", lpszSrcAlias, name.c_str(),
           root.c_str());
    ThrowVolumeError("create failed (%s)", name.c_str());
  }
  std::string path = root;
  if (path.empty() || !IsSeparator(path.back())) path += '\\';
  path += name;

  size_t last = path.find_last_of("\\/");
  // Names may use either separator. For "out\a\b.txt" the folder is "out\a"; a separator at
  // position 0 leaves no folder to make.
  if (last != std::string::npos && last > 0) {
    std::string folder = plat::NativePath(path.substr(0, last));
    if (!plat::FolderExists(folder) && !plat::MakeFolders(folder)) ThrowVolumeError("create failed (%s)", path.c_str());
  }
  // An entry without file data gets its folders but no file. One with valid data of size zero goes
  // on and leaves an empty file.
  if (!(entry.m_dwFlags & Entry::validFileData)) return;

  qelCVolDiskMedium file;
  if (!file.Open(path.c_str(), qelCVolDiskMedium::modeCreate)) ThrowVolumeError("create failed (%s)", path.c_str());
  try {
    ReadItem(entry, file, 0, path.c_str());
  } catch (...) {
    // What was written of an item that did not read back whole is no copy of it.
    file.Close();
    plat::RemoveFile(path);
    throw;
  }
  // Set after the last write, which would otherwise replace the time with the present one.
  file.SetLastWriteTime(entry.m_ftLastWriteTime);
  file.Close();
  // Attributes come last, when the file is complete and closed, so that a bit such as read-only
  // cannot hinder the steps before.
  plat::SetFileAttributeBits(path, entry.m_dwSrcAttributes);
}

// Appends to the medium: with 100 bytes there already, a 50-byte item fills bytes 100 to 149, and
// a failure cuts the medium back to 100.
void qelCVolume::FileUnpack(LPCSTR lpszSrcAlias, qelCVolMedium* lpDstFile) {
  CVolEntry entry;
  int blnOK = Lookup(lpszSrcAlias, entry);
  qelCHECK(blnOK, qelMsgInvalidParameter);
  qelCHECK_BASE(lpDstFile, "lpDstFile", qelMsgInvalidObjectPointer);
  if (!blnOK || !lpDstFile) return;
  std::uint64_t ofEnd = 0;
  if (!lpDstFile->GetSize(&ofEnd)) ThrowVolumeError("write failed (%s)", lpszSrcAlias);
  try {
    ReadItem(entry, *lpDstFile, ofEnd, lpszSrcAlias);
  } catch (...) {
    lpDstFile->SetSize(ofEnd);
    throw;
  }
}

void qelCVolume::EntryUnpack(DWORD dwIndex, qelCVolMedium* lpDstFile) {
  qelCHECK_TEXT(qelVolModeRead == m_nOpenMode, "qelVolModeRead == m_nOpenMode", nullptr, qelMsgIllegalOperation);
  CVolEntry entry;
  int blnOK = GetEntry(dwIndex, entry) && (entry.m_dwFlags & Entry::validEntry);
  qelCHECK(blnOK, qelMsgOutOfRange);
  qelCHECK_BASE(lpDstFile, "lpDstFile", qelMsgInvalidObjectPointer);
  if (!blnOK || !lpDstFile || m_nOpenMode != qelVolModeRead) return;
  std::uint64_t ofEnd = 0;
  if (!lpDstFile->GetSize(&ofEnd)) ThrowVolumeError("write failed (%s)", GetEntryAlias(entry));
  try {
    ReadItem(entry, *lpDstFile, ofEnd, GetEntryAlias(entry));
  } catch (...) {
    // Takes off the pieces already appended, so that the caller's medium ends where it did before
    // the call.
    lpDstFile->SetSize(ofEnd);
    throw;
  }
}
