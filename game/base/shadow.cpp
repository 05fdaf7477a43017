#include "base/shadow.h"

#include <algorithm>
#include <memory>

#include "base/ini_bounds.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "vidrane/sprite.h"

namespace {

// A straight-down probe of length depth from (x, y); the owner found (null: none) and in
// *reach how far down it reached (depth when nothing was found).
CTheGame* ProbeDown(Cmanager* shelves, double x, double y, double depth, double* reach) {
  double dx = 0.0, dy = -depth;
  CTheGame* found = CTheGame::ProbeMove(&x, &y, &dx, &dy, shelves, CShadow::kPassMask, 1.0);
  *reach = -dy;
  return found;
}

}  // namespace

CShadow::~CShadow() { delete m_lpSprite; }

void CShadow::Set(Sprite* sprite, double baseHeight, double speed) {
  if (sprite != m_lpSprite) delete m_lpSprite;
  m_lpSprite = sprite;
  m_dBaseHeight = baseHeight;
  m_dSpeed = speed;
}

void CShadow::Load(qelCIni* ini) {
  if (!m_lpSprite) m_lpSprite = LoadSprite("sprCien");
  std::unique_ptr<qelCIni> own;
  if (!ini) {
    own = std::make_unique<qelCIni>('.', '=', '[', ']');
    if (!own->Open("Shadow.ini")) qelLOG('E', "CShadow::Load: Shadow.ini cannot be opened");
    ini = own.get();
  }
  // The height is the depth of a probe a tick for every running object; the speed whole
  // frames of sprCien a tick.
  m_dBaseHeight = static_cast<double>(BoundedIniInt(*ini, "Shadow.ini", "Shadow", "height", 64, 1, 512));
  m_dSpeed = BoundedIniFloat(*ini, "Shadow.ini", "Shadow", "speed", 1.0, 1.0, 16.0);
  qelCHECK_TEXT(m_dBaseHeight != 0.0, "baseHeight",
                "SHADOW - maxymalna odleglosc obiektu od cienia zle podana w pliku ini", qelMsgAssertionFailed);
  qelCHECK_TEXT(m_dSpeed != 0.0, "speed", "SHADOW - predkosc zmian cienia zle podana w pliku ini",
                qelMsgAssertionFailed);
}

int CShadow::Draw(Cmanager* shelves, int& phase, double x, double y, int shadowSize, int& onEdge,
                  CTheGame* object) {
  qelCHECK_TEXT(shelves != nullptr, "wskShelf", "SHADOW - wskaznik managera kolizji polek jest null",
                qelMsgAssertionFailed);
  // Without the shelves' map there is no ground to look for, and without the sprite or its
  // settings nothing to draw.
  if (!shelves || !m_lpSprite || m_lpSprite->phases <= 0 || m_dBaseHeight <= 0.0) return 1;
  double speed = m_dSpeed;
  const int n = m_lpSprite->phases;
  int target = static_cast<int>(std::clamp(n - n * shadowSize * 0.01, -1e6, 1e6));
  const double perFrame = m_dBaseHeight / n;

  double reach = 0.0;
  CTheGame* below = ProbeDown(shelves, x, y, m_dBaseHeight, &reach);
  const double groundY = y + reach;
  const bool facingLeft = object && object->fFacingLeft;
  double leftReach = 0.0, rightReach = 0.0;
  CTheGame* left = ProbeDown(shelves, x + (facingLeft ? -15.0 : -12.0), groundY, facingLeft ? 20.0 : 10.0, &leftReach);
  CTheGame* right = ProbeDown(shelves, x + (facingLeft ? 12.0 : 15.0), groundY, facingLeft ? 10.0 : 20.0, &rightReach);

  if (!onEdge) {
    target = static_cast<int>(reach / perFrame + target);
  } else {
    target = n - 1;
    speed = 5.0 * m_dSpeed;
  }
  if (!below || (below->GetFlags() & kKindRope)) return 1;

  const int s = static_cast<int>(speed);
  if (target < n) {
    if (phase + s < target)
      phase += s;
    else if (onEdge)
      phase = n - 1;
    if (phase - s > target) phase -= s;
  } else {
    phase = n - 1;
  }
  onEdge = (left != nullptr) != (right != nullptr) ? 1 : 0;
  // The object's phase is its own to keep: whatever it holds, a frame of the sprite is drawn.
  phase = std::clamp(phase, 0, n - 1);
  WpiszSieDoDisplay(kDisplayPriority, static_cast<int>(x), static_cast<int>(groundY), m_lpSprite, phase, 0);
  return 1;
}
