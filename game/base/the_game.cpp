// The root's members, its default operations and the small shared ones.
#include "base/the_game.h"

#include <cmath>
#include <new>
#include <vidrane/sprite.h>

#include "base/game_random.h"
#include "base/globals.h"
#include "base/hero_place.h"
#include "korvel_Diag.h"

// A zero countdown means that an object parked without setting one is handed back on the next
// ParkAndWake walk.
CTheGame::CTheGame()
    : o_lpOwner(nullptr),
      lpLevel(nullptr),
      idWLevelu(0),
      nParkCountdown(0),
      nKindFlags(0),
      nIndex(0),
      MyShadowSize(0),
      nShadowPhase(0),
      fOnEdge(0),
      fFacingLeft(0),
      fDead(0),
      fHidden(0),
      fParkRequest(0),
      nPopOutTimer(0),
      vx(0.0),
      vy(0.0),
      x(0.0),
      y(0.0),
      dWaterLine(130000.0) {}

CTheGame::~CTheGame() = default;

void CTheGame::SetLevel(Level* level) { lpLevel = level; }
void CTheGame::Init() {}
int CTheGame::Run(Cmanager*, Cmanager*) { return 0; }
double CTheGame::Carry(int, double, double) { return 0.0; }
void CTheGame::Throw(Cmanager*, int, double, double) {}
int CTheGame::SwitchOn(int, CTheGame*) { return 0; }
int CTheGame::SwitchOff(int) { return 0; }
void CTheGame::Trigger() {}
int CTheGame::Kill(double) { return 0; }
int CTheGame::Hit(double, double) { return 0; }
void CTheGame::OnSteppedOn() {}
int CTheGame::GetShadowSize() { return MyShadowSize; }
double CTheGame::GetX() { return x; }
double CTheGame::GetY() { return y; }
int CTheGame::GetLevelId() { return idWLevelu; }
int CTheGame::GetShadowPhase() { return nShadowPhase; }
int CTheGame::GetIndex() { return nIndex; }
double CTheGame::GetVX() { return vx; }
double CTheGame::GetVY() { return vy; }
// ParkAndWake removes the entry after this call whether or not a subclass gives a record back.
void CTheGame::ReturnToLevel() {}
void CTheGame::Silence() {}

// With this default, an object coming into view stays parked, and its cleared countdown makes the
// next ParkAndWake hand it back to the level. A subclass that resumes must return a different
// priority.
int CTheGame::WakeUp() {
  nParkCountdown = 0;
  return kRunParked;
}

void CTheGame::PopOut(int random) {
  if (random != 0) {
    // Both draws shape the whole jump: a = 10 and b = 4 give vy 6, vx 5, a lift of 11 and a shift
    // of -2.5 in x. A smaller b starts higher and rises faster; a sets the direction, with 5 going
    // straight up.
    const int a = GameRandom() % 11;
    const int b = GameRandom() % 11;
    vy = (16 - b) * 0.5;
    y -= 15 - b;
    vx = a - 5;
    x += a * b * 0.25 - 12.5;
  } else {
    // Away from the hero; at exactly the hero's x it goes left.
    y -= 10.0;
    vy = 8.0;
    double heroX = 0.0, heroY = 0.0;
    HeroPlace(&heroX, &heroY);
    if (x > heroX) {
      x += 10.0;
      vx = 4.0;
    } else {
      x -= 10.0;
      vx = -4.0;
    }
  }
  fHidden = 0;
  nPopOutTimer = 30;
}

double CTheGame::DistanceToHero(double px, double py) {
  double heroX = 0.0, heroY = 0.0;
  // Callers cannot tell a missing hero from one standing exactly at the point, as both give 0.
  if (!HeroPlace(&heroX, &heroY)) return 0.0;
  return std::hypot(px - heroX, py - heroY);
}

// An x of 10.75 with an object at 3.25 becomes 10.25. Truncation keeps the sign, so an object at
// -3.25 gives 9.75 instead.
void CTheGame::SplitPosition(CTheGame* object, double* px, double* py) {
  *px = std::trunc(*px) + (object->x - std::trunc(object->x));
  *py = std::trunc(*py) + (object->y - std::trunc(object->y));
}

Sprite* CTheGame::LoadSprite(const char* name) {
  // The nothrow form returns null when memory runs out, which lets the failure be logged and
  // passed to the caller.
  Sprite* sprite = new (std::nothrow) Sprite;
  if (!sprite) {
    qelLOG('E', "CTheGame::LoadSprite: no memory for the sprite \"%s\"", name ? name : "");
    return nullptr;
  }
  // A failed load still returns the sprite, so a non-null result does not prove that it loaded,
  // and the caller must delete it either way.
  if (!sprite->load(name)) qelLOG('E', "CTheGame::LoadSprite: %s", sprite->error());
  return sprite;
}
