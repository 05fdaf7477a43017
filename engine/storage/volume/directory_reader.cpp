// Reading a volume's directory. Every size and offset in it comes from the
// file, so each is checked before it is used: a damaged or hostile directory
// makes the volume invalid, never an out-of-bounds read or a huge allocation.
#include <cstring>

#include "korvel_Memory.h"
#include "korvel_Volume.h"
#include "volume_bytes.h"

using namespace qelVolInternal;
using Entry = qelCVolume::CVolEntry;

namespace {

// Aliases are looked up through the engine's hash tables, whose keys (the text and its
// terminator) stay below 64 KiB: a longer alias makes the directory invalid.
constexpr DWORD kMaxAliasBytes = 64 * 1024 - 1;

// True when a terminated text starts at the offset and ends inside the pool. dwMaxBytes counts the
// terminator, so an alias can have at most 65534 characters.
bool TextInPool(const char* pool, DWORD poolSize, DWORD offset, DWORD dwMaxBytes = 0xFFFFFFFFu) {
  if (offset >= poolSize) return false;
  const DWORD room = poolSize - offset;
  return std::memchr(pool + offset, 0, room < dwMaxBytes ? room : dwMaxBytes) != nullptr;
}

bool DirDataInPool(const char* pool, DWORD poolSize, DWORD offset) {
  // The first test must come before the subtraction, which would wrap for an offset past the end.
  if (offset > poolSize || poolSize - offset < 4) return false;
  DWORD length = GetU32(reinterpret_cast<const BYTE*>(pool) + offset);
  // The length itself takes 4 bytes: at offset 4 of a 10-byte pool the data can be at most 2 bytes
  // long.
  return length <= poolSize - offset - 4;
}

}  // namespace

qelCVolDirectory::~qelCVolDirectory() { Clear(); }

void qelCVolDirectory::Clear() {
  m_lpBlock = static_cast<BYTE*>(qelMemFree(m_lpBlock));
  m_lpEntries = nullptr;
  m_dwCount = 0;
  m_lpPool = nullptr;
  m_dwPoolSize = 0;
}

// Takes ownership of lpBlock at once, so the caller must not free it even when 0 is returned: each
// failure releases it through Clear. The entry and pool members are set only after every check has
// passed, so a rejected directory reads as empty.
int qelCVolDirectory::Adopt(BYTE* lpBlock, DWORD dwSize, DWORD dwVolumeSize) {
  Clear();
  m_lpBlock = lpBlock;
  // An empty directory is valid and has no entries.
  if (dwSize == 0) return 1;
  if (dwSize < 4) return Clear(), 0;
  DWORD entryBytes = GetU32(lpBlock);
  // Both length fields must fit beside the entries: in a block of 100 bytes the entries can take
  // at most 92.
  if (entryBytes % qelVolEntrySize != 0 || entryBytes > dwSize - 4 || dwSize - 4 - entryBytes < 4)
    return Clear(), 0;
  DWORD poolSize = GetU32(lpBlock + 4 + entryBytes);
  // The pool may be shorter than the rest of the block; bytes after it are ignored.
  if (poolSize > dwSize - 8 - entryBytes) return Clear(), 0;
  const BYTE* entries = lpBlock + 4;
  const char* pool = reinterpret_cast<const char*>(lpBlock + 8 + entryBytes);
  DWORD count = entryBytes / qelVolEntrySize;
  for (DWORD i = 0; i < count; ++i) {
    Entry e;
    qelVolDecodeEntry(entries + i * qelVolEntrySize, e);
    // Entries without validEntry are never looked at by readers.
    if (!(e.m_dwFlags & Entry::validEntry)) continue;
    if (!TextInPool(pool, poolSize, e.m_odFileAlias, kMaxAliasBytes) || !TextInPool(pool, poolSize, e.m_odSrcName))
      return Clear(), 0;
    if ((e.m_dwFlags & Entry::validDirData) && !DirDataInPool(pool, poolSize, e.m_odDirData))
      return Clear(), 0;
    // An item with source bytes needs room for at least a chunk header at its offset. An empty
    // item needs no chunk, so its offset is not checked.
    if ((e.m_dwFlags & Entry::validFileData) && e.m_dwSrcSize != 0 &&
        (e.m_ofFileData > dwVolumeSize || dwVolumeSize - e.m_ofFileData < qelVolChunkHeaderSize))
      return Clear(), 0;
  }
  m_lpEntries = entries;
  m_dwCount = count;
  m_lpPool = pool;
  m_dwPoolSize = poolSize;
  return 1;
}

// Works on a copy, so the caller keeps lpData.
int qelCVolDirectory::Parse(const BYTE* lpData, DWORD dwSize, DWORD dwVolumeSize) {
  Clear();
  if (dwSize == 0) return 1;
  if (!lpData) return 0;
  auto* block = static_cast<BYTE*>(qelMemAlloc(dwSize, qelMEMDEFAULT, 0, 0));
  if (!block) return 0;
  std::memcpy(block, lpData, dwSize);
  return Adopt(block, dwSize, dwVolumeSize);
}

int qelCVolDirectory::Read(qelCVolMedium& file, std::uint64_t ofStart,
                           const qelCVolume::CVolHeader& header) {
  Clear();
  // The back offset counts from the volume's end and must cover at least a chunk header without
  // reaching before the volume's start.
  if (header.m_dwDirBackOffset < qelVolChunkHeaderSize || header.m_dwDirBackOffset > header.m_dwSize)
    return 0;
  // ofStart is where the volume begins in the medium. With start 0, size 1000 and back offset 200,
  // the directory chunk is read from 800 and may not pass 1000.
  std::uint64_t trailer = ofStart + header.m_dwSize;
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!qelVolReadChunk(file, trailer - header.m_dwDirBackOffset, trailer, &data, &size)) return 0;
  return Adopt(data, size, header.m_dwSize);
}

void qelCVolDirectory::GetEntry(DWORD dwIndex, qelCVolume::CVolEntry& entry) const {
  qelCHECK(dwIndex < m_dwCount, qelMsgOutOfRange);
  if (dwIndex >= m_dwCount) {
    // An index out of range gives a zeroed entry, whose missing validEntry flag marks it as
    // unusable.
    std::memset(&entry, 0, sizeof entry);
    return;
  }
  qelVolDecodeEntry(m_lpEntries + dwIndex * qelVolEntrySize, entry);
}

// The offset is checked again because the entry comes from the caller. The text lies in the
// directory's own block and is valid only until the directory is cleared, reloaded or destroyed.
LPCSTR qelCVolDirectory::GetAlias(const qelCVolume::CVolEntry& entry) const {
  return TextInPool(m_lpPool, m_dwPoolSize, entry.m_odFileAlias) ? m_lpPool + entry.m_odFileAlias
                                                                 : nullptr;
}

LPCSTR qelCVolDirectory::GetSrcName(const qelCVolume::CVolEntry& entry) const {
  return TextInPool(m_lpPool, m_dwPoolSize, entry.m_odSrcName) ? m_lpPool + entry.m_odSrcName
                                                               : nullptr;
}

const BYTE* qelCVolDirectory::GetDirData(const qelCVolume::CVolEntry& entry,
                                         DWORD* lpdwSize) const {
  // Set to 0 first, so every null result comes with size 0.
  if (lpdwSize) *lpdwSize = 0;
  if (!(entry.m_dwFlags & Entry::validEntry) || !(entry.m_dwFlags & Entry::validDirData) ||
      !DirDataInPool(m_lpPool, m_dwPoolSize, entry.m_odDirData))
    return nullptr;
  const BYTE* at = reinterpret_cast<const BYTE*>(m_lpPool) + entry.m_odDirData;
  if (lpdwSize) *lpdwSize = GetU32(at);
  // Skips the stored length, so the caller gets the data itself.
  return at + 4;
}
