// The entries and string pool of a volume being written, and the directory chunk.
#include <cstring>
#include <memory>

#include "korvel_Memory.h"
#include "memory/mem_freer.h"
#include "korvel_Volume.h"
#include "volume_bytes.h"
#include "volume_error.h"

using namespace qelVolInternal;

// Collects the directory of a volume in two growing blocks, fixed-size encoded entries and a pool
// of texts and directory data, and writes them out as one chunk. Add stores an entry's variable
// parts in the pool through Append and records their pool offsets in the entry. Encode joins both
// blocks behind their lengths, and qelVolWriteDirectory passes the result to the chunk writer. The
// blocks belong to the builder until it is destroyed.
qelCVolDirBuilder::~qelCVolDirBuilder() {
  m_lpEntries = static_cast<BYTE*>(qelMemFree(m_lpEntries));
  m_lpPool = static_cast<BYTE*>(qelMemFree(m_lpPool));
}

void qelCVolDirBuilder::Append(BYTE*& lpBlock, DWORD& dwSize, DWORD& dwCapacity,
                               const void* lpData, DWORD dwBytes) {
  // Far below this, the trailer could no longer reach the directory anyway.
  constexpr DWORD kLimit = 0x7FFFFFFFu;
  // Comparing with the room left avoids a sum that could wrap. dwSize never exceeds kLimit, so the
  // subtraction cannot wrap either.
  if (dwBytes > kLimit - dwSize) ThrowVolumeError("volume write failed");
  DWORD needed = dwSize + dwBytes;
  if (needed > dwCapacity) {
    // Capacity doubles from 1024: 1000 bytes held plus 200 new need 1200 and get 2048. Above half
    // the limit it goes straight to the limit, so doubling cannot overflow.
    DWORD capacity = dwCapacity ? dwCapacity : 1024;
    while (capacity < needed) capacity = capacity > kLimit / 2 ? kLimit : capacity * 2;
    void* grown = lpBlock ? qelMemReAlloc(lpBlock, capacity, qelMEMDEFAULT, 0, 0)
                          : qelMemAlloc(capacity, qelMEMDEFAULT, 0, 0);
    // The caller's pointer and capacity change only after this test.
    if (!grown) ThrowVolumeError("out of memory (%u bytes)", capacity);
    lpBlock = static_cast<BYTE*>(grown);
    dwCapacity = capacity;
  }
  if (dwBytes) std::memcpy(lpBlock + dwSize, lpData, dwBytes);
  dwSize = needed;
}

void qelCVolDirBuilder::Add(const qelCVolume::CVolEntry& entry, LPCSTR lpszAlias,
                            LPCSTR lpszSrcName, const void* lpDirData, DWORD dwDirDataSize) {
  qelCHECK_BASE(lpszAlias, "lpszAlias", qelMsgInvalidStringPointer);
  if (!lpszAlias) lpszAlias = "";
  qelCVolume::CVolEntry e = entry;
  // The id is the entry's index, since the count is taken before the entry is appended: the first
  // gets 0.
  e.m_dwEntryId = GetCount();
  e.m_dwFlags = (e.m_dwFlags | qelCVolume::CVolEntry::validEntry) &
                ~DWORD{qelCVolume::CVolEntry::validDirData};
  e.m_odDirData = qelVolNoOffset;
  // The flag follows what is stored: a size without data stores nothing.
  if (dwDirDataSize && lpDirData) {
    BYTE length[4];
    PutU32(length, dwDirDataSize);
    // The offset is taken before the length is appended, so it points at the length and not at the
    // data. In an empty pool, 3 data bytes put the length at 0, the data at 4 and the alias at 7.
    e.m_odDirData = m_dwPoolBytes;
    Append(m_lpPool, m_dwPoolBytes, m_dwPoolCapacity, length, sizeof length);
    Append(m_lpPool, m_dwPoolBytes, m_dwPoolCapacity, lpDirData, dwDirDataSize);
    e.m_dwFlags = e.m_dwFlags | qelCVolume::CVolEntry::validDirData;
  }
  e.m_odFileAlias = m_dwPoolBytes;
  Append(m_lpPool, m_dwPoolBytes, m_dwPoolCapacity, lpszAlias,
         static_cast<DWORD>(std::strlen(lpszAlias) + 1));
  // A source name that is missing or equal to the alias shares the alias text instead of being
  // stored twice.
  if (!lpszSrcName || std::strcmp(lpszSrcName, lpszAlias) == 0) {
    e.m_odSrcName = e.m_odFileAlias;
  } else {
    e.m_odSrcName = m_dwPoolBytes;
    Append(m_lpPool, m_dwPoolBytes, m_dwPoolCapacity, lpszSrcName,
           static_cast<DWORD>(std::strlen(lpszSrcName) + 1));
  }
  BYTE bytes[qelVolEntrySize];
  qelVolEncodeEntry(e, bytes);
  // The entry goes in last. If a pool append throws, the pool may keep unused bytes, but no entry
  // refers to them.
  Append(m_lpEntries, m_dwEntryBytes, m_dwEntryCapacity, bytes, sizeof bytes);
}

DWORD qelCVolDirBuilder::GetCount() const { return m_dwEntryBytes / qelVolEntrySize; }

BYTE* qelCVolDirBuilder::Encode(DWORD* lpdwSize) const {
  // The 8 bytes are the two 4-byte lengths, one before the entries and one before the pool.
  DWORD size = 8 + m_dwEntryBytes + m_dwPoolBytes;
  auto* data = static_cast<BYTE*>(qelMemAlloc(size, qelMEMDEFAULT, 0, 0));
  if (!data) ThrowVolumeError("out of memory (%u bytes)", size);
  PutU32(data, m_dwEntryBytes);
  if (m_dwEntryBytes) std::memcpy(data + 4, m_lpEntries, m_dwEntryBytes);
  PutU32(data + 4 + m_dwEntryBytes, m_dwPoolBytes);
  if (m_dwPoolBytes) std::memcpy(data + 8 + m_dwEntryBytes, m_lpPool, m_dwPoolBytes);
  if (lpdwSize) *lpdwSize = size;
  // The caller owns this block and must free it with the engine's memory functions.
  return data;
}

std::uint64_t qelVolWriteDirectory(qelCVolMedium& file, const qelCVolDirBuilder& builder,
                                   int nLevelIndex) {
  DWORD size = 0;
  // The holder frees the encoded block even when writing the chunk throws.
  std::unique_ptr<BYTE, qelCMemFreer> data(builder.Encode(&size));
  return qelVolWriteChunk(file, data.get(), size, nLevelIndex);
}
