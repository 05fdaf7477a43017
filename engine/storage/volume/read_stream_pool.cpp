// The read streams a volume keeps between items, and how far each item's chunk reaches.
#include <algorithm>

#include "volume_stream.h"

using namespace qelVolInternal;
using Entry = qelCVolume::CVolEntry;

namespace {

// Every entry's chunk: its place among the chunks sorted by start (-1 for none), each
// chunk reaching up to the next one, the last up to the directory.
void PlaceChunks(const qelCVolume& volume, const qelCVolDirectory& directory, std::vector<ChunkPlace>& places,
                 std::vector<std::int32_t>& chunkOf) {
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
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  places.clear();
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) places.push_back(ChunkPlace{starts[k], starts[k + 1] - starts[k]});
  chunkOf.assign(dwCount, -1);
  for (DWORD i = 0; i < dwCount; ++i) {
    directory.GetEntry(i, entry);
    if (!(entry.m_dwFlags & Entry::validEntry) || entry.m_ofFileData == qelVolNoOffset) continue;
    const auto at = std::lower_bound(starts.begin(), starts.end(), entry.m_ofFileData);
    // A chunk at or past the directory's start has no room.
    if (at + 1 < starts.end()) chunkOf[i] = static_cast<std::int32_t>(at - starts.begin());
  }
}

}  // namespace

ReadStreamPool::ReadStreamPool(const qelCVolume& volume, const qelCVolDirectory& directory)
    : m_lpFile(volume.GetFile()) {
  std::vector<ChunkPlace> places;
  std::vector<std::int32_t> chunkOf;
  PlaceChunks(volume, directory, places, chunkOf);
  m_dwChunkBytes.assign(chunkOf.size(), 0);
  for (std::size_t i = 0; i < chunkOf.size(); ++i)
    if (chunkOf[i] >= 0) m_dwChunkBytes[i] = places[static_cast<std::size_t>(chunkOf[i])].dwRoom;
  m_SmallChunks = std::make_unique<SmallChunkCache>(m_lpFile, volume.GetVolumeStart(), places, chunkOf);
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
