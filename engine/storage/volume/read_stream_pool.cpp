// The read streams a volume keeps between items.
#include "volume_stream.h"

using namespace qelVolInternal;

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
