// The read streams a volume keeps between items, and how far each item's chunk reaches.
#include <algorithm>

#include "volume_stream.h"

using namespace qelVolInternal;
using Entry = qelCVolume::CVolEntry;

ReadStreamPool::ReadStreamPool(const qelCVolume& volume, const qelCVolDirectory& directory)
    : m_lpFile(volume.GetFile()) {
  // Every chunk ends by the next one in the file, the last by the directory's.
  const DWORD dwCount = directory.GetCount();
  std::vector<DWORD> starts;
  starts.reserve(dwCount + 1);
  Entry entry;
  for (DWORD i = 0; i < dwCount; ++i) {
    directory.GetEntry(i, entry);
    if ((entry.m_dwFlags & Entry::validEntry) && entry.m_ofFileData != qelVolNoOffset)
      starts.push_back(entry.m_ofFileData);
  }
  const std::uint64_t ofDirectory = qelVolDirectoryPosition(volume.GetHeader(), volume.GetVolumeStart());
  starts.push_back(static_cast<DWORD>(ofDirectory - volume.GetVolumeStart()));
  std::sort(starts.begin(), starts.end());
  m_dwChunkBytes.assign(dwCount, 0);
  for (DWORD i = 0; i < dwCount; ++i) {
    directory.GetEntry(i, entry);
    if (!(entry.m_dwFlags & Entry::validEntry) || entry.m_ofFileData == qelVolNoOffset) continue;
    const auto next = std::upper_bound(starts.begin(), starts.end(), entry.m_ofFileData);
    if (next != starts.end()) m_dwChunkBytes[i] = *next - entry.m_ofFileData;
  }
}

ReadStreamPool::~ReadStreamPool() {
  for (qelHANDLE& h : m_hKept)
    if (h) h = qelCVolume::LowLevelDisconnect(h);
}

qelHANDLE ReadStreamPool::Take() {
  for (qelHANDLE& h : m_hKept) {
    if (!h) continue;
    const qelHANDLE hTaken = h;
    h = 0;
    return hTaken;
  }
  return qelCVolume::LowLevelConnectTo(m_lpFile, 1, qelVolPackDefault);
}

void ReadStreamPool::GiveBack(qelHANDLE hllFile) {
  if (!hllFile) return;
  // A stream given back open (a failure cut its item short) is closed first.
  AbandonStream(hllFile);
  for (qelHANDLE& h : m_hKept) {
    if (h) continue;
    h = hllFile;
    return;
  }
  qelCVolume::LowLevelDisconnect(hllFile);
}

void qelVolInternal::ReturnReadStream(const std::weak_ptr<ReadStreamPool>& pool, qelHANDLE hllFile) {
  if (!hllFile) return;
  if (const std::shared_ptr<ReadStreamPool> lpPool = pool.lock())
    lpPool->GiveBack(hllFile);
  else
    qelCVolume::LowLevelDisconnect(hllFile);
}
