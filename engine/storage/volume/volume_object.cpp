// The volume object: opening for reading, writing or appending, and closing,
// which finishes a written volume with its directory and trailer.
#include <cstring>

#include "korvel_Exception.h"
#include "korvel_Volume.h"
#include "volume_error.h"
#include "volume_stream.h"

using namespace qelVolInternal;

namespace {

// Marks that no volume is open; 0 would not do, because it is the usual start of a volume.
constexpr std::uint64_t kNoStart = ~std::uint64_t{0};

// Frees a tracked block when it goes out of scope.
struct ObjectBlock {
  BYTE* p = nullptr;
  ~ObjectBlock() { qelMemFree(p); }
};

}  // namespace

// The class window procedure lives with the mounted volumes (volfile/volume_window_proc.cpp).
qelIMPLEMENT_CLASS(qelCVolume, qelCObject, &qelCVolume::m_rtcqelCVolumeWinProc)

qelCVolume::qelCVolume() : qelCVolume(nullptr, nullptr) {}

qelCVolume::qelCVolume(qelCObject* lpParent, LPCSTR lpszName)
    : qelCObject(lpParent, lpszName),
      m_lpDirectory(nullptr),
      m_lpBuilder(nullptr),
      m_lpEntryHash(nullptr),
      m_nOpenMode(qelVolModeClosed),
      m_hllStream(0),
      m_hVolume(nullptr),
      m_lpOwnFile(nullptr),
      m_dwNumEntries(0),
      m_ofVolumeStart(kNoStart),
      m_Header{} {}

qelCVolume::~qelCVolume() {
  try {
    // For a volume being written this still writes the directory and trailer, which can throw, and
    // an exception that left the destructor would end the program.
    Close();
  } catch (qelCException* lpException) {
    // A destructor cannot pass the failure on; the log has it.
    lpException->Ignore();
  } catch (...) {
  }
}

// A FILETIME counts units of 100 ns, 10000000 to the second, so 25000000 becomes 20000000: the
// fraction is dropped, not rounded.
FILETIME qelCVolume::WholeSeconds(const FILETIME& ftTime) {
  std::uint64_t value = plat::FileTimeValue(ftTime);
  return plat::FileTimeOf(value - value % 10000000u);
}

// With lpVolume given, the medium stays open on success for the caller to read on; without it a
// local one is closed again. On failure the header and start are left untouched.
int qelCVolume::IsReadable(LPCSTR lpszPathName, CVolHeader* lpHeader, qelCVolDiskMedium* lpVolume,
                           std::uint64_t* lpofStart) {
  if (!lpszPathName) return 0;
  qelCVolDiskMedium local;
  qelCVolDiskMedium& file = lpVolume ? *lpVolume : local;
  if (!file.Open(lpszPathName, qelCVolDiskMedium::modeRead)) return 0;
  CVolHeader header;
  std::uint64_t ofStart = 0;
  if (!qelVolRecognise(file, &header, &ofStart)) {
    file.Close();
    return 0;
  }
  if (lpHeader) *lpHeader = header;
  if (lpofStart) *lpofStart = ofStart;
  if (!lpVolume) file.Close();
  return 1;
}

// A file that is missing or no volume leaves the object closed without an exception when reading,
// so callers must ask whether it is open. A file that cannot be opened for writing throws.
void qelCVolume::Open(LPCSTR lpszName, DWORD dwMode, int nPack) {
  Close();
  qelCHECK_BASE(lpszName, "lpszName", qelMsgInvalidStringPointer);
  if (!lpszName) return;
  const int nMode = static_cast<int>(dwMode);
  if (nMode == qelVolModeRead) {
    auto* lpFile = new qelCVolDiskMedium;
    CVolHeader header;
    std::uint64_t ofStart = 0;
    if (!IsReadable(lpszName, &header, lpFile, &ofStart)) {
      delete lpFile;
      return;
    }
    m_lpOwnFile = lpFile;
    m_hVolume = lpFile;
    m_Header = header;
    m_ofVolumeStart = ofStart;
    OpenRead(nPack);
    return;
  }
  qelCHECK_TEXT(nMode == qelVolModeWrite || nMode == qelVolModeAppend,
                "(qelVolModeWrite == dwMode) || (qelVolModeAppend == dwMode)", nullptr, qelMsgInvalidParameter);
  if (nMode != qelVolModeWrite && nMode != qelVolModeAppend) return;
  auto* lpFile = new qelCVolDiskMedium;
  if (!lpFile->Open(lpszName, nMode == qelVolModeWrite ? qelCVolDiskMedium::modeCreate
                                                       : qelCVolDiskMedium::modeUpdate)) {
    delete lpFile;
    ThrowVolumeError("volume create failed (%s)", lpszName);
  }
  // From here on the object owns the file, so Release closes and deletes it if OpenWrite fails.
  m_lpOwnFile = lpFile;
  m_hVolume = lpFile;
  OpenWrite(nPack, lpszName);
}

// The medium stays the caller's: m_lpOwnFile remains null, so Release neither closes nor deletes
// it. It must outlive the open volume, since closing a written one still writes to it.
void qelCVolume::Open(qelCVolMedium* lpFile, DWORD dwMode, int nPack) {
  Close();
  qelCHECK_BASE(lpFile, "lpFile", qelMsgInvalidObjectPointer);
  if (!lpFile) return;
  const int nMode = static_cast<int>(dwMode);
  if (nMode == qelVolModeRead) {
    CVolHeader header;
    std::uint64_t ofStart = 0;
    if (!qelVolRecognise(*lpFile, &header, &ofStart)) return;
    m_hVolume = lpFile;
    m_Header = header;
    m_ofVolumeStart = ofStart;
    OpenRead(nPack);
    return;
  }
  qelCHECK_TEXT(nMode == qelVolModeWrite || nMode == qelVolModeAppend,
                "(qelVolModeWrite == dwMode) || (qelVolModeAppend == dwMode)", nullptr, qelMsgInvalidParameter);
  if (nMode != qelVolModeWrite && nMode != qelVolModeAppend) return;
  // Writing empties the medium first; appending skips this and puts the new volume behind what is
  // there.
  if (nMode == qelVolModeWrite && !lpFile->SetSize(0)) ThrowVolumeError("volume create failed (%s)", GetName());
  m_hVolume = lpFile;
  OpenWrite(nPack, GetName());
}

// Expects m_hVolume, m_Header and m_ofVolumeStart to be set by Open. On a damaged directory the
// object ends up closed, again without an exception.
void qelCVolume::OpenRead(int nPack) {
  qelCHECK_TEXT(qelVolPackDefault == nPack, "(qelVolPackDefault == nPack)", nullptr, qelMsgInvalidParameter);
  m_nOpenMode = qelVolModeRead;
  m_hllStream = LowLevelConnectTo(m_hVolume, 1, qelVolPackDefault);
  m_lpDirectory = new qelCVolDirectory;
  // A directory that does not hold together makes the file no volume: nothing of it is used.
  if (!m_hllStream || !m_lpDirectory->Read(*m_hVolume, m_ofVolumeStart, m_Header)) {
    qelLOG('w', "volume %s: the directory is damaged", GetName());
    Release();
    return;
  }
  // Comes after the directory is read, because the pool works out from its entries how far each
  // chunk reaches.
  m_lpReadStreams = std::make_shared<ReadStreamPool>(*this, *m_lpDirectory);
  DWORD dwCount = m_lpDirectory->GetCount();
  // An empty volume stays open without a hash table; FindEntry takes the null table as not found.
  if (!dwCount) return;
  // The count is masked into the size bits of the flags, so a large one cannot disturb the option
  // bits.
  m_lpEntryHash = new qelCHash<LPCSTR, DWORD>(qelHASHNOCASE | qelHASHKEYREF | (dwCount & qelHASHSIZEMASK));
  for (DWORD i = 0; i < dwCount; ++i) {
    CVolEntry entry;
    m_lpDirectory->GetEntry(i, entry);
    if (!(entry.m_dwFlags & CVolEntry::validEntry)) continue;
    // A later entry with the same alias replaces an earlier one.
    m_lpEntryHash->Set(m_lpDirectory->GetAlias(entry), i);
  }
}

void qelCVolume::OpenWrite(int nPack, LPCSTR lpszName) {
  qelCHECK_TEXT((qelVolPackFastest == nPack) || (qelVolPackDefault == nPack) || (qelVolPackSmallest == nPack),
                "(qelVolPackFastest == nPack) || (qelVolPackDefault == nPack) || (qelVolPackSmallest == nPack)",
                nullptr, qelMsgInvalidParameter);
  // If the check above returns, an unknown level falls back to the default.
  if (nPack != qelVolPackFastest && nPack != qelVolPackSmallest) nPack = qelVolPackDefault;
  std::uint64_t ofStart = 0;
  m_nOpenMode = qelVolModeWrite;
  // The volume starts at the medium's present end: 0 for a new file, 5000 when appending to one of
  // 5000 bytes.
  if (!m_hVolume->GetSize(&ofStart) || !(m_hllStream = LowLevelConnectTo(m_hVolume, 0, nPack))) {
    Release();
    ThrowVolumeError("volume create failed (%s)", lpszName);
  }
  m_ofVolumeStart = ofStart;
  m_lpBuilder = new qelCVolDirBuilder;
  m_dwNumEntries = 0;
}

// The directory is written as one more item, uncompressed, and the trailer follows last because it
// records where the directory went. If a step fails, the object is still released before the
// exception goes on, so it ends up closed either way.
void qelCVolume::Close() {
  if (!IsOpen()) return;
  if (m_nOpenMode == qelVolModeWrite) {
    try {
      ObjectBlock data;
      DWORD dwSize = 0;
      data.p = m_lpBuilder->Encode(&dwSize);
      std::uint64_t ofDirectory = LowLevelCreate(m_hllStream, qelVolPackPreserve);
      LowLevelWrite(m_hllStream, data.p, dwSize);
      LowLevelClose(m_hllStream, nullptr, 0);
      qelVolWriteTrailer(*m_hVolume, m_ofVolumeStart, ofDirectory, &m_Header);
    } catch (...) {
      Release();
      throw;
    }
  }
  Release();
}

// The order matters: the streams work on m_hVolume and must be gone before the file under them is
// closed and deleted. OpenRead and OpenWrite also call this halfway through, so each member may
// still be null.
void qelCVolume::Release() {
  // Files still reading an item disconnect their streams themselves.
  m_lpReadStreams.reset();
  if (m_hllStream) {
    // A failure can leave the stream in the middle of an item, so that item is given up before the
    // handle is released.
    AbandonStream(m_hllStream);
    m_hllStream = LowLevelDisconnect(m_hllStream);
  }
  delete m_lpEntryHash;
  m_lpEntryHash = nullptr;
  delete m_lpDirectory;
  m_lpDirectory = nullptr;
  delete m_lpBuilder;
  m_lpBuilder = nullptr;
  // Set just for files opened by name; a medium passed in by the caller is merely forgotten below.
  if (m_lpOwnFile) m_lpOwnFile->Close();
  delete m_lpOwnFile;
  m_lpOwnFile = nullptr;
  m_hVolume = nullptr;
  m_nOpenMode = qelVolModeClosed;
  m_ofVolumeStart = kNoStart;
  m_dwNumEntries = 0;
}
