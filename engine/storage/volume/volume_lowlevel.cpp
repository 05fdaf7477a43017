// The handle-based operations on item streams.
#include "korvel_Memory.h"
#include "volume_error.h"
#include "volume_stream.h"

using namespace qelVolInternal;
using CLLFile = qelCVolume::CLLFile;

namespace {

// The stream behind a handle; null (after the check) for anything else.
CLLFile* StreamOf(qelHANDLE hHandle) {
  // The low 16 bits of a handle index the handle table. The release callback serves as the type
  // tag: a record that carries another callback is not an item stream, and its value must not be
  // cast to one.
  qelCHECK_TEXT(qelHndIsValid(hHandle), "qelHndIsValid (hHandle)", nullptr, qelMsgInvalidHandle);
  if (!qelHndIsValid(hHandle)) return nullptr;
  const qelCHandle& record = qellpHMemory[hHandle & 0xFFFF];
  qelCHECK_TEXT(!record.m_fLocked, "! qellpHMemory [hHandle & 0xFFFF].m_fLocked", nullptr, qelMsgLockedData);
  if (record.m_ReleaseCallback != &CLLFile::ReleaseCallback) return nullptr;
  return reinterpret_cast<CLLFile*>(record.m_dwValue);
}

}  // namespace

// Gives the index of a compression level; at index 0 qelVolWriteChunk stores items uncompressed.
// An unknown value gives -1, not a default.
int qelCVolume::TranslatePackLevel(int nPack) {
  switch (nPack) {
    case qelVolPackPreserve: return 0;
    case 0: return 0;
    case qelVolPackFastest: return 1;
    case qelVolPackDefault: return 3;
    case qelVolPackSmallest: return 5;
    default: return -1;
  }
}

qelHANDLE qelCVolume::LowLevelConnectTo(qelCVolMedium* hFile, int fModeRead, int nPack) {
  CLLFile* lpStream = CLLFile::ConnectTo(hFile, fModeRead, nPack);
  if (!lpStream) return 0;
  qelHANDLE hStream = qelHndCreate(reinterpret_cast<qelHNDVALUE>(lpStream), &CLLFile::ReleaseCallback);
  // Without a handle nobody could release the stream, so it is freed here through the callback the
  // handle would have used.
  if (!hStream) CLLFile::ReleaseCallback(reinterpret_cast<qelHNDVALUE>(lpStream), 0);
  return hStream;
}

DWORD qelCVolume::LowLevelOpen(qelHANDLE hllFile, std::uint64_t ofFile, std::uint64_t ofLimit) {
  CLLFile* lpStream = StreamOf(hllFile);
  if (!lpStream) ThrowVolumeError("read failed");
  return lpStream->Open(ofFile, ofLimit);
}

// Reading through a bad handle returns 0 bytes, whereas opening, creating and writing throw.
DWORD qelCVolume::LowLevelRead(qelHANDLE hllFile, void* lpBuffer, DWORD dwBytes) {
  CLLFile* lpStream = StreamOf(hllFile);
  return lpStream ? lpStream->Read(lpBuffer, dwBytes) : 0;
}

// LowLevelOpen with two additions handed to the stream: how far the chunk reaches, and a view of
// its bytes in memory.
DWORD qelVolInternal::OpenStream(qelHANDLE hllFile, std::uint64_t ofFile, std::uint64_t ofLimit,
                                 DWORD dwChunkBytes, const ChunkView* lpView) {
  CLLFile* lpStream = StreamOf(hllFile);
  if (!lpStream) ThrowVolumeError("read failed");
  return lpStream->Open(ofFile, ofLimit, dwChunkBytes, lpView);
}

std::uint64_t qelCVolume::LowLevelCreate(qelHANDLE hllFile, int nPack) {
  CLLFile* lpStream = StreamOf(hllFile);
  if (!lpStream) ThrowVolumeError("write failed");
  return lpStream->Create(nPack);
}

void qelCVolume::LowLevelWrite(qelHANDLE hllFile, const void* lpBuffer, DWORD dwBytes) {
  CLLFile* lpStream = StreamOf(hllFile);
  if (!lpStream) ThrowVolumeError("write failed");
  lpStream->Write(lpBuffer, dwBytes, 0);
}

void qelCVolume::LowLevelClose(qelHANDLE hllFile, const void* lpRecovery, DWORD dwBytes) {
  if (CLLFile* lpStream = StreamOf(hllFile)) lpStream->Close(lpRecovery, dwBytes);
}

// Returns 0 in each case so that callers can clear their variable in the same statement, as
// Release does with m_hllStream. A handle of another kind is not released.
qelHANDLE qelCVolume::LowLevelDisconnect(qelHANDLE hllFile) {
  if (StreamOf(hllFile)) qelHndRelease(hllFile, 0);
  return 0;
}

// Tests the handle itself instead of calling StreamOf, so an invalid or foreign handle is passed
// over without raising a check, which suits cleanup after a failure. The handle stays connected
// and can be used again or disconnected.
void qelVolInternal::AbandonStream(qelHANDLE hllFile) {
  if (!qelHndIsValid(hllFile)) return;
  const qelCHandle& record = qellpHMemory[hllFile & 0xFFFF];
  if (record.m_ReleaseCallback != &CLLFile::ReleaseCallback) return;
  reinterpret_cast<CLLFile*>(record.m_dwValue)->Abandon();
}
