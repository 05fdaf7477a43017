/*
 * Walks the hero along map paths by looking at a ring of forty points around him. A Go call
 * chooses a window of that ring and the path to follow; Run then checks for entrances, and
 * MoveStep averages the window's points that lie on the path into a speed, or lets TurnWindow
 * swing the window round a bend. StopCheck ends the walk at a new entrance. Enter leaves a key
 * flag that the next Run turns into an enter request.
 */
#include "frontend/kezo_on_the_map.h"

#include "base/globals.h"
#include "frontend/map.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

CTheGame* OwnerAt(Cmanager* map, double x, double y) {
  return map ? dynamic_cast<CTheGame*>(map->check(static_cast<int>(x), static_cast<int>(y))) : nullptr;
}

bool IsOpenedPath(CTheGame* owner) {
  auto* path = dynamic_cast<CLevelPath*>(owner);
  return path && (path->GetFlags() & kKindMapPath) && path->fOpened;
}

}  // namespace

CKezoOnTheMap::CKezoOnTheMap() : m_anStops{{160, 100}, {200, 120}, {200, 80}, {140, 60}, {100, 80}} {}

CKezoOnTheMap::~CKezoOnTheMap() {
  delete m_lpSprLeft;
  delete m_lpSprRight;
  delete m_lpSprUp;
  delete m_lpSprDown;
}

void CKezoOnTheMap::Init(Cmanager*, double px, double py) {
  MyShadowSize = 50;
  nShadowPhase = 0;
  m_nFrameCounter = 0;
  m_dX = px;
  m_dY = py;
  vx = vy = 0.0;
  m_dAverageX = m_dAverageY = 0.0;
  m_nAverageCount = 0;
  m_nCurrentEntry = kNoEntry;
  m_nChosenEntry = 0;
  m_lpLastFound = m_lpLastStop = m_lpTargetPath = m_lpUnderCentre = nullptr;
  m_fHaltRequest = 1;
  m_nFirstPhase = m_nEndPhase = 0;
  m_fCentring = 0;
  // Point i lies on a diamond of radius ten, clockwise from the top: 0 is (0, -10), 10 is (10, 0),
  // 20 is (0, 10) and 30 is (-10, 0).
  for (int i = 0; i < kPhases; ++i) {
    m_afPhase[i] = 0;
    m_apPhaseOwner[i] = nullptr;
    const double d = i;
    if (i < 10)
      m_adPhase[i][0] = d, m_adPhase[i][1] = d - 10;
    else if (i < 20)
      m_adPhase[i][0] = 20 - d, m_adPhase[i][1] = d - 10;
    else if (i < 30)
      m_adPhase[i][0] = 20 - d, m_adPhase[i][1] = 30 - d;
    else
      m_adPhase[i][0] = d - 40, m_adPhase[i][1] = 30 - d;
  }
  m_fLeft = m_fRight = m_fUp = m_fDown = m_fEnterKey = m_fMoving = m_fOnEntrance = m_fEnterRequest = 0;
  m_fEnterAfterRelease = m_fEnterAsked = 0;
  // Sprites already loaded are kept, so Init can be called again without leaking them.
  if (!m_lpSprLeft) m_lpSprLeft = LoadSprite("sprBiegLOnTheMap");
  if (!m_lpSprRight) m_lpSprRight = LoadSprite("sprBiegROnTheMap");
  if (!m_lpSprUp) m_lpSprUp = LoadSprite("sprBiegUOnTheMap");
  if (!m_lpSprDown) m_lpSprDown = LoadSprite("sprBiegDOnTheMap");
  m_lpSprCurrent = m_lpSprLeft;
}

int CKezoOnTheMap::FrameOf(const Sprite* sprite) const {
  return (sprite && sprite->phases > 0) ? m_nFrameCounter % sprite->phases : 0;
}

void CKezoOnTheMap::EnterRunList() {
  WpiszSieDoRun(10, static_cast<int>(m_dX), static_cast<int>(m_dY), m_lpSprCurrent, FrameOf(m_lpSprCurrent), this, 1);
}

// In selection mode a key just changes the stop: a stepBy of 4 is one back, so stop 0 goes to 4.
// Otherwise it opens the window of ring points from first up to, but not including, end, and the
// first owner the probes meet becomes the target. With no target, the next run finds nothing to
// follow and stops.
void CKezoOnTheMap::Go(Cmanager* platforms, int* outX, int* outY, int* flag, int first, int end,
                       const Probe (&probes)[5], int stepBy) {
  if (m_fSelectionMode) {
    m_nStop = (m_nStop + stepBy) % kStops;
    if (outX) *outX = m_anStops[m_nStop][0];
    if (outY) *outY = m_anStops[m_nStop][1];
    return;
  }
  if (m_fMoving) return;
  m_fLeft = m_fRight = m_fUp = m_fDown = 0;
  *flag = 1;
  m_fMoving = 1;
  m_nFirstPhase = first;
  m_nEndPhase = end;
  m_lpTargetPath = nullptr;
  for (const Probe& p : probes)
    if (CTheGame* owner = OwnerAt(platforms, m_dX + p.dx, m_dY + p.dy)) {
      m_lpTargetPath = owner;
      break;
    }
}

void CKezoOnTheMap::GoLeft(Cmanager* platforms, int* outX, int* outY) {
  static constexpr Probe kProbes[5] = {{-8, 0}, {-8, -1}, {-8, 1}, {-8, -2}, {-8, 2}};
  Go(platforms, outX, outY, &m_fLeft, 27, 34, kProbes, kStops - 1);
}
void CKezoOnTheMap::GoRight(Cmanager* platforms, int* outX, int* outY) {
  static constexpr Probe kProbes[5] = {{8, 0}, {8, -1}, {8, 1}, {8, -2}, {8, 2}};
  Go(platforms, outX, outY, &m_fRight, 7, 14, kProbes, 1);
}
void CKezoOnTheMap::GoUp(Cmanager* platforms, int* outX, int* outY) {
  static constexpr Probe kProbes[5] = {{0, -8}, {-1, -8}, {1, -8}, {-2, -8}, {2, -8}};
  // This window wraps past the top of the ring: 37, 38, 39, 0, 1, 2, 3.
  Go(platforms, outX, outY, &m_fUp, 37, 4, kProbes, 1);
}
void CKezoOnTheMap::GoDown(Cmanager* platforms, int* outX, int* outY) {
  static constexpr Probe kProbes[5] = {{0, 8}, {-1, 8}, {1, 8}, {-2, 8}, {2, 8}};
  Go(platforms, outX, outY, &m_fDown, 17, 24, kProbes, kStops - 1);
}

void CKezoOnTheMap::Enter() {
  // Recorded before the checks, so a key still held after a load keeps m_fEnterAfterRelease set.
  m_fEnterAsked = 1;
  if (m_fEnterAfterRelease) return;
  if (m_nCurrentEntry < 0 || m_nCurrentEntry == kNoEntry || m_nCurrentEntry == kCentring || m_fMoving) return;
  if (!g_lpMap || g_lpMap->LevelNumber(m_nCurrentEntry) <= 0) return;
  m_fLeft = m_fRight = m_fUp = m_fDown = 0;
  m_fEnterKey = 1;
}

void CKezoOnTheMap::SetStopFromLevel(int n) {
  // Levels 1 to 5 and 7 to 11 share the five stops: 2 and 8 both give stop 1. Other numbers leave
  // the stop as it is.
  if (n >= 1 && n <= 5) m_nStop = n - 1;
  else if (n >= 7 && n <= 11) m_nStop = n - 7;
}

int CKezoOnTheMap::Run(Cmanager* platforms, Cmanager* actors) {
  if (m_fHaltRequest) {
    vx = vy = 0.0;
    m_fLeft = m_fRight = m_fUp = m_fDown = m_fEnterKey = m_fMoving = 0;
    m_fHaltRequest = 0;
  }
  // Entrances are checked before the move, so a walker reaching a new one is halted before
  // MoveStep can carry it past.
  StopCheck(actors);
  if (!m_fSelectionMode) {
    MoveStep(platforms);
    m_dX += vx;
    m_dY += vy;
  }
  if (m_fOnEntrance && m_fEnterKey) {
    m_fEnterRequest = 1;
    m_nChosenEntry = m_nCurrentEntry;
  }
  if (!m_fSelectionMode) DisplayEntry();
  m_fEnterKey = 0;
  if (!m_fEnterAsked) m_fEnterAfterRelease = 0;
  m_fEnterAsked = 0;
  if (vx != 0.0 || vy != 0.0) m_fMoving = 1;
  if (!m_fMoving && !m_fCentring) vx = vy = 0.0;
  if (m_fMoving) ++m_nFrameCounter;
  return 1;
}

void CKezoOnTheMap::StopCheck(Cmanager* actors) {
  m_nCurrentEntry = kNoEntry;
  CTheGame* found = OwnerAt(actors, m_dX, m_dY);
  const bool underCentre = found != nullptr;
  static constexpr int kRing[8][2] = {{-9, -9}, {-9, 0}, {9, -9}, {9, 0}, {-9, 9}, {0, -9}, {9, 9}, {0, 9}};
  for (int i = 0; i < 8 && !found; ++i) found = OwnerAt(actors, m_dX + kRing[i][0], m_dY + kRing[i][1]);
  m_lpUnderCentre = underCentre ? found : nullptr;
  if (!found || !(found->GetFlags() & kKindMapEntrance)) {
    m_fOnEntrance = 0;
    return;
  }
  // Comparing with the last stop lets the walker leave the entrance it stands on without being
  // caught again.
  if ((m_fMoving || m_fCentring) && found != m_lpLastStop) {
    // A new entrance: the walker stops there first.
    m_fMoving = 0;
    m_fLeft = m_fRight = m_fUp = m_fDown = 0;
    m_lpTargetPath = nullptr;
    for (int& f : m_afPhase) f = 0;
    if (!underCentre && !m_fCentring) {
      m_fCentring = 1;
      // The speed is set once, at a third of the distance: an entrance 9 pixels to the right gives
      // 3 a tick.
      vx = (found->GetX() - m_dX) * (1.0 / 3.0);
      vy = (found->GetY() - m_dY) * (1.0 / 3.0);
    }
    if (underCentre) {
      vx = vy = 0.0;
      m_fCentring = 0;
      m_dX = found->GetX();
      m_dY = found->GetY();
    }
    if (m_fCentring) {
      // Enter refuses this value, and returning here leaves the last stop unchanged, so the next
      // run still treats the entrance as new.
      m_nCurrentEntry = kCentring;
      return;
    }
  }
  m_lpLastStop = found;
  m_fOnEntrance = 1;
  m_nCurrentEntry = found->GetIndex();
}

void CKezoOnTheMap::MoveStep(Cmanager* platforms) {
  if (!m_fCentring) vx = vy = 0.0;
  for (int i = 0; i < kPhases; ++i) {
    m_apPhaseOwner[i] = nullptr;
    m_afPhase[i] = 0;
    CTheGame* owner = OwnerAt(platforms, m_dX + m_adPhase[i][0], m_dY + m_adPhase[i][1]);
    // A path must be opened and be the one picked at the start, so a crossing path does not pull
    // the walker aside.
    if (IsOpenedPath(owner) && m_lpTargetPath && owner == m_lpTargetPath) m_apPhaseOwner[i] = owner;
  }
  m_fLeft = m_fRight = m_fUp = m_fDown = 0;
  if (!m_fMoving) return;
  m_fMoving = 0;
  for (int i = m_nFirstPhase; i != m_nEndPhase; i = (i + 1) % kPhases)
    if (m_apPhaseOwner[i]) {
      m_fMoving = 1;
      m_afPhase[i] = 1;
      m_lpLastFound = m_apPhaseOwner[i];
    }
  if (!m_fMoving) {
    // A tick that turns the window adds no speed; the walk resumes on the next run.
    TurnWindow();
    return;
  }
  m_nAverageCount = 0;
  for (int i = 0; i < kPhases; ++i)
    if (m_afPhase[i] && m_apPhaseOwner[i] == m_lpLastFound) {
      m_dAverageX += m_adPhase[i][0];
      m_dAverageY += m_adPhase[i][1];
      ++m_nAverageCount;
    }
  if (m_nAverageCount > 0) {
    m_dAverageX /= m_nAverageCount;
    m_dAverageY /= m_nAverageCount;
    vx = m_dAverageX * 0.2;
    vy = m_dAverageY * 0.2;
  }
}

void CKezoOnTheMap::TurnWindow() {
  // Smaller turns are tried first, clockwise and then back: 4, 6, 8 and 10 points. On a ring of
  // 40, adding 36 goes back 4, so the window 7 to 14 becomes 3 to 10.
  static constexpr int kTurns[8][2] = {{1, 4}, {0, 36}, {1, 6}, {0, 34}, {1, 8}, {0, 32}, {1, 10}, {0, 30}};
  for (const auto& turn : kTurns) {
    const int phase = ((turn[0] ? m_nEndPhase : m_nFirstPhase) + turn[1]) % kPhases;
    if (m_apPhaseOwner[phase]) {
      m_nFirstPhase = (m_nFirstPhase + turn[1]) % kPhases;
      m_nEndPhase = (m_nEndPhase + turn[1]) % kPhases;
      m_fMoving = 1;
      return;
    }
  }
  m_fMoving = 0;
}

void CKezoOnTheMap::DisplayEntry() {
  if (vx < 0)
    m_lpSprCurrent = m_lpSprLeft;
  else if (vx > 0)
    m_lpSprCurrent = m_lpSprRight;
  else if (m_fUp)
    m_lpSprCurrent = m_lpSprUp;
  else if (m_fDown)
    m_lpSprCurrent = m_lpSprDown;
  if (m_lpSprCurrent)
    WpiszSieDoDisplay(7, static_cast<int>(m_dX), static_cast<int>(m_dY), m_lpSprCurrent, FrameOf(m_lpSprCurrent), 0);
}
