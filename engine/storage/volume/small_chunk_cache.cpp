// Runs of neighbouring small chunks, read once and kept for the items in them.
#include "small_chunk_cache.h"

#include <new>

using namespace qelVolInternal;

SmallChunkCache::SmallChunkCache(qelCVolMedium* lpFile, std::uint64_t ofVolumeStart,
                                 const std::vector<ChunkPlace>& places, const std::vector<std::int32_t>& chunkOf)
    : m_lpFile(lpFile), m_ofVolumeStart(ofVolumeStart) {
  // Each small chunk joins the run that ends where it starts while the run stays
  // within kRunLimit; a large chunk ends the run.
  std::vector<std::int32_t> runOfPlace(places.size(), -1);
  for (std::size_t k = 0; k < places.size(); ++k) {
    const ChunkPlace& place = places[k];
    if (place.dwRoom == 0 || place.dwRoom > kSmallChunk) continue;
    if (!m_Runs.empty()) {
      Run& last = m_Runs.back();
      if (last.ofStart + last.dwBytes == place.ofStart && last.dwBytes + place.dwRoom <= kRunLimit) {
        last.dwBytes += place.dwRoom;
        runOfPlace[k] = static_cast<std::int32_t>(m_Runs.size() - 1);
        continue;
      }
    }
    m_Runs.push_back(Run{place.ofStart, place.dwRoom, nullptr});
    runOfPlace[k] = static_cast<std::int32_t>(m_Runs.size() - 1);
  }
  m_Places.resize(chunkOf.size());
  for (std::size_t i = 0; i < chunkOf.size(); ++i) {
    const std::int32_t k = chunkOf[i];
    if (k < 0 || runOfPlace[static_cast<std::size_t>(k)] < 0) continue;
    const std::int32_t nRun = runOfPlace[static_cast<std::size_t>(k)];
    const ChunkPlace& place = places[static_cast<std::size_t>(k)];
    m_Places[i] = Place{nRun, place.ofStart - m_Runs[static_cast<std::size_t>(nRun)].ofStart, place.dwRoom};
  }
}

bool SmallChunkCache::Load(Run& run) {
  if (m_dwHeld + run.dwBytes > kCacheLimit) {
    // Full: the held runs go (streams reading one keep theirs alive) and filling starts over.
    for (Run& held : m_Runs) held.bytes.reset();
    m_dwHeld = 0;
  }
  std::shared_ptr<BYTE[]> bytes;
  try {
    bytes = std::make_shared_for_overwrite<BYTE[]>(run.dwBytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A file cut short since it was opened: its items read their own bytes and fail there.
  if (!m_lpFile->ReadAt(m_ofVolumeStart + run.ofStart, bytes.get(), run.dwBytes)) return false;
  run.bytes = std::move(bytes);
  m_dwHeld += run.dwBytes;
  return true;
}

bool SmallChunkCache::View(DWORD dwIndex, ChunkView& view) {
  if (dwIndex >= m_Places.size() || m_Places[dwIndex].nRun < 0) return false;
  const Place& place = m_Places[dwIndex];
  Run& run = m_Runs[static_cast<std::size_t>(place.nRun)];
  if (!run.bytes && !Load(run)) return false;
  view.owner = run.bytes;
  view.lpBytes = run.bytes.get() + place.dwAt;
  view.dwBytes = place.dwRoom;
  return true;
}
