/*
 * Keeps up to 50 clouds for each plane in arrays allocated once, with m_ListSize telling how many
 * are in use. EnterRunList empties the lists, builder fills them from the level records, Run
 * drifts and wraps every cloud, and Draw shows one plane at a time. When the camera is about to
 * jump, AnchorToCamera makes the next Run shift the clouds with the view instead of drifting them.
 */
#include "objects/cloud_manager.h"

#include <algorithm>
#include <cmath>

#include "base/display_requests.h"
#include "base/game_random.h"
#include "base/globals.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"

namespace {
// A cloud this far left of its plane's view edge has left the view.
constexpr double kLeftMargin = 320.0;
}  // namespace

void CCloud::SetUp(double px, double py, Sprite* sprite, int frame, double speed) {
  x = px;
  y = py;
  m_lpSprite = sprite;
  m_nFrame = frame;
  vx = -speed;
  vy = 0.0;
  nAnchorX = 0;
}

CCloudManager::CCloudManager(Level* level) : CObjectManager(level, "CloudManager", {"Cloud*"}) {
  for (auto& list : m_aClouds) list = std::make_unique<CCloud[]>(kCloudsPerPlane);
}

CCloudManager::~CCloudManager() = default;

void CCloudManager::EnterRunList(Cmanager*, Cmanager*) {
  fAnchored = 0;
  for (int p = 0; p < kPlanes; ++p) {
    // The range starts inverted, with the minimum at the top value and the maximum at 0, so the
    // first cloud built sets both.
    m_nPlaneMaxY[p] = 0;
    m_nPlaneMinY[p] = Level::max_sy;
    m_ListSize[p] = 0;
  }
  WpiszSieDoRun(100000, 0, 0, nullptr, 0, this, 1);
}

int CCloudManager::Count(int plane) const { return plane >= 0 && plane < kPlanes ? m_ListSize[plane] : 0; }

CCloud* CCloudManager::Cloud(int plane, int n) const {
  return n >= 0 && n < Count(plane) ? &m_aClouds[plane][n] : nullptr;
}

double CCloudManager::ScrollFactor(int plane) const {
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  return level ? level->scroll_factor(plane) : 1.0;
}

// A plane owns the numbers from first up to but not including first + count: first 100 and count
// 50 cover 100 to 149. The fallback is clamped, so the result can index the plane arrays.
int CCloudManager::PlaneOf(Level* level, int recordNumber) {
  for (int p = 0; level && p < kPlanes; ++p) {
    const Plane& plane = level->plane[p][level->active[p]];
    if (plane.count > 0 && recordNumber >= plane.first && recordNumber < plane.first + plane.count) return p;
  }
  return std::clamp(m_current_plane, 0, kPlanes - 1);
}

void CCloudManager::AnchorToCamera() {
  for (int p = 0; p < kPlanes; ++p)
    for (int n = 0; n < m_ListSize[p]; ++n) m_aClouds[p][n].nAnchorX = static_cast<int>(g_dCameraX);
  fAnchored = 1;
}

int CCloudManager::Run(Cmanager*, Cmanager*) {
  if (fAnchored) {
    for (int p = 0; p < kPlanes; ++p) {
      const double factor = ScrollFactor(p);
      for (int n = 0; n < m_ListSize[p]; ++n) {
        CCloud& cloud = m_aClouds[p][n];
        // The camera offset falls as the view moves right. A jump from -100 to -300 at factor 0.5
        // moves a cloud by (-100 + 300) * 0.5 = 100, just as far as the view edge, which goes from
        // 50 to 150, so the cloud keeps its place on the screen.
        cloud.x += std::trunc((cloud.nAnchorX - g_dCameraX) * factor);
      }
    }
    fAnchored = 0;
    return 0;
  }
  for (int p = 0; p < kPlanes; ++p) {
    const double viewEdge = -(g_dCameraX * ScrollFactor(p));
    const int range = m_nPlaneMaxY[p] - m_nPlaneMinY[p];
    for (int n = 0; n < m_ListSize[p]; ++n) {
      CCloud& cloud = m_aClouds[p][n];
      cloud.x += cloud.vx;
      cloud.y += cloud.vy;
      // With the view edge at 500 a cloud stays while its x is at least 180; at 179 it wraps to
      // 979. A cloud further behind gains 800 on each Run until it passes the test.
      if (cloud.x >= 0.0 && cloud.x >= viewEdge - kLeftMargin) continue;
      cloud.x += kWrap;
      // When all clouds of the plane share one height the range is 0: the test avoids a division
      // by zero and the cloud keeps its y. Otherwise the largest height is left out, so 100 and
      // 140 give 100 to 139.
      if (range != 0) cloud.y = m_nPlaneMinY[p] + GameRandom() % range;
    }
  }
  return 0;
}

void CCloudManager::builder() {
  Lobject* record = Buildable::bo;
  Level* level = Buildable::bo_master;
  if (!record || !level) return;
  const int p = PlaneOf(level, Buildable::bo_num);
  // A cloud is built once per level, and a restart does not build it again.
  if (Buildable::bo_num >= 1 && Buildable::bo_num <= static_cast<int>(tabLevelObjects.GetSize()))
    tabLevelObjects.m_lpData[Buildable::bo_num - 1].type &= static_cast<std::uint16_t>(~Lobject::type_active);
  record->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
  if (m_ListSize[p] >= kCloudsPerPlane) {
    Fault("m_ListSize[m_current_plane] < 50", "CCloudManager::builder - za duzo chmur na levelu na planie: %d!!!", p);
    return;
  }
  m_nPlaneMinY[p] = std::min(m_nPlaneMinY[p], static_cast<int>(record->y));
  m_nPlaneMaxY[p] = std::max(m_nPlaneMaxY[p], static_cast<int>(record->y));
  m_aClouds[p][m_ListSize[p]].SetUp(record->x, record->y, &level->sprites.soper(record->sprite), record->frame,
                                    (record->param >> 8) & 0xf);
  ++m_ListSize[p];
}

void CCloudManager::Draw(Screen* screen) {
  const int p = m_current_plane;
  // m_current_plane must already be set to the plane being drawn; a value outside the nine planes
  // draws nothing.
  if (!screen || p < 0 || p >= kPlanes) return;
  for (int n = 0; n < m_ListSize[p]; ++n) {
    const CCloud& cloud = m_aClouds[p][n];
    if (cloud.m_lpSprite)
      screen->draw(static_cast<int>(cloud.x), static_cast<int>(cloud.y), *cloud.m_lpSprite, cloud.m_nFrame, 0, 0);
  }
}
