// Placing a collision owner by hand, built into the unoptimised release program only.
#include "base/shelf_owners.h"
#include "vidrane/cmanager.h"

void CShelfOwner::Place(Cmanager* cm) {
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  if (cm && m_lpSprite) cm->write(px, py, *m_lpSprite, m_nFrame, 0, this, 0);
  WpiszSieDoRun(3, px, py, m_lpSprite, m_nFrame, this, 0);
}
