// CTheGame: the root of every game object, every manager, the camera and the shadow service.
// Objects act on each other only through its 25 virtual operations (in the order below) and
// its kind bits. The run list, the display list and the level-object table are statics of it.
#pragma once

#include <cstdint>

#include <vidrane/buildable.h>
#include <vidrane/lobject.h>

#include "base/kind_flags.h"
#include "base/list_entries.h"
#include "korvel_Array.h"

// A level coordinate as a whole pixel, truncated toward zero; values beyond a billion
// (or not a number) are held there, so that the conversion is always defined.
inline int Pixel(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (!(v < 1e9)) return 1000000000;
  return static_cast<int>(v);
}

class Cmanager;
class Level;
class Sample;
class Sprite;

class CTheGame : public Buildable {
 public:
  CTheGame();

  // ---- virtual operations, in slot order (slot 0 is Buildable::builder) ----
  ~CTheGame() override;                                              // 1
  virtual void SetLevel(Level* level);                               // 2  stores lpLevel
  virtual void Init();                                               // 3  nothing
  // One tick; the new run priority, 0 = keep the old one, kRunParked = park.
  virtual int Run(Cmanager* platforms, Cmanager* actors);           // 4  0
  // The hero holds the object at (x, y); its weight, 0.0 = cannot be carried.
  virtual double Carry(int facingLeft, double x, double y);         // 5  0.0
  virtual void Throw(Cmanager* cm, int facingLeft, double power, double throwerVx);  // 6
  virtual int SwitchOn(int input, CTheGame* sender);                 // 7  0
  virtual int SwitchOff(int input);                                  // 8  0; 1 = refused
  virtual void Trigger();                                            // 9
  virtual int Kill(double knockBackVx);                              // 10 0
  // 1 killed, 2 stunned, 0 unaffected.
  virtual int Hit(double vx, double strength);                       // 11 0
  virtual void OnSteppedOn();                                        // 12
  virtual int GetShadowSize();                                       // 13
  virtual double GetX();                                             // 14
  virtual double GetY();                                             // 15
  virtual int GetLevelId();                                          // 16
  virtual int GetShadowPhase();                                      // 17
  virtual int GetIndex();                                            // 18
  // Pop-out jump of an object released from a container or spawned.
  virtual void PopOut(int random);                                   // 19
  virtual double GetVX();                                            // 20
  virtual double GetVY();                                            // 21
  // A parked object comes back into view; its run priority (the default stays parked).
  virtual int WakeUp();                                              // 22
  virtual void ReturnToLevel();                                      // 23
  // Stops the object's own looping sound (before a forced park or a level unload).
  virtual void Silence();                                            // 24

  // ---- shared operations ----
  // The shared empty and zero-returning bodies, for managers whose Load or Unload has
  // nothing to do.
  void DoNothing() {}
  int ReturnZero() { return 0; }
  int GetFlags() const { return nKindFlags; }
  CTheGame* GetOwner() const { return o_lpOwner; }
  CTheGame* SetOwner(CTheGame* owner) { return o_lpOwner = owner; }
  void RequestPark() { fParkRequest = 1; }
  void MoveBy(double dx, double dy) {
    x += dx;
    y += dy;
  }
  // Built into the unoptimised release program only: plays an outside-library sample
  // (*handle 0: a new instance) or updates the one playing with volume and pan from the
  // point's distance to the hero. An ended instance starts again unless keepFinished.
  void PlayPositionalSample(Sample* sample, std::uint32_t* handle, int* pan, int* volume, double px, double py,
                            int keepFinished);
  // Euclidean distance from (px, py) to the hero's current position (0 without a hero).
  static double DistanceToHero(double px, double py);
  // *px and *py keep their integer parts (toward zero) and take the object's fractions.
  static void SplitPosition(CTheGame* object, double* px, double* py);
  // A new sprite loaded by name; the caller owns it. Null when it cannot be allocated; a
  // sprite that does not load is returned empty, its error logged.
  static Sprite* LoadSprite(const char* name);
  // Walks the point (*px, *py) along (*pdx, *pdy) (dy positive = up) through cm and returns
  // the first owner whose kind bits share none with passMask, or null. On a hit the reached
  // offsets come back in *pdx, *pdy; a free move leaves the request as it was.
  static CTheGame* ProbeMove(const double* px, const double* py, double* pdx, double* pdy,
                             Cmanager* cm, int passMask, double step);

  // ---- game random generator (GameRandom in base/game_random.h) ----
  static void SetSeed(int value) { seed = value; }
  static int seed;

  // ---- run list ----
  // Appends an entry; its place in the table, or -1 when refused (negative priority, full
  // table, no object), which is logged in every build and checked in diagnostic builds.
  static int WpiszSieDoRun(int Prior, int x, int y, Sprite* sprite, int frame, CTheGame* object,
                           int flag);
  static void SortRun(int first, int last);
  // Walks the parked tail of a sorted run list: counts down, wakes what comes into view,
  // hands back to the level and removes what ran out of time.
  static void ParkAndWake();
  // Silences and parks every ordinary entry with countdown 0, then sorts and walks, which
  // hands them all back to the level. Permanent entries keep running.
  static void ForcedPark();
  // The run pass of a game step: sort, park and wake, then Run of every awake entry in
  // order (the count is re-read, so entries added before the first parked one run too).
  // afterRun, when given, follows each Run (the shadow step).
  using AfterRun = void (*)(CTheGame& object, Cmanager* platforms);
  static void RunPass(Cmanager* platforms, Cmanager* actors, AfterRun afterRun);
  static void ClearRunList() { nIloscRun = 0; }
  static RunEntry tabRun[kRunMax];
  static int nIloscRun;

  // ---- display list ----
  // Filled by each tick (emptied at its start) and drawn as it stands by every frame until
  // the next tick, so that no frame shows an object missing or twice, however ticks and
  // frames fall.
  // Appends a sprite to draw; its place, or -1 when refused (priority not above 0, full
  // table, null sprite), logged in every build and checked in diagnostic builds.
  static int WpiszSieDoDisplay(int Prior, int x, int y, Sprite* WskNaSpr, int frame, int value);
  static void SortDisplay(int first, int last);
  // Empties the list for a new filling, and counts the fillings (nDisplayFills).
  static void ClearDisplayList();
  // The list kept aside while the in-level menu fills its own, and given back when the menu
  // closes onto the same picture.
  static void SetDisplayListAside();
  static void TakeDisplayListBack();
  static DisplayEntry tabDisplay[kDisplayMax];
  static int nIloscDisplay;
  static long nDisplayFills;

  // ---- view tests: the 320 x 200 view at the camera's position; box = first frame's ----
  // The whole box lies inside the view grown by dx left and right and dy above and below.
  static int IsOnScreen(Sprite* sprite, double x, double y, double dx, double dy);
  // The whole box lies outside that grown view on one side.
  static int IsOffScreen(Sprite* sprite, double x, double y, double dx, double dy);
  static int IsOutOfView(Sprite* sprite, double x, double y, double dx, double dy);
  // always != 0, or the box lies between the inner and outer margins beyond a side.
  static int IsInBuildBand(Sprite* sprite, double x, double y, int always, double outerX,
                           double outerY, double innerX, double innerY);
  // The view's top-left corner in the level (0, 0 without a camera).
  static void ViewOrigin(double* left, double* top);

  // ---- container contents (the chest) ----
  // Releases the next held object of list[first..end) found in the run list; the number of
  // list places used (see the chest).
  static int PopOutListed(int* waitFlag, qelCArray<int>& list, int first, int end, int random);
  static int IsListedObjectDead(qelCArray<int>& list, int position);

  // ---- the level-object table kept for restarts: element k holds level object k + 1 ----
  // Copies the level's objects 1 .. size - 1 into a table of size elements.
  static void SaveLevelObjects(Level& level);
  // Copies the table back over the level's objects and updates the level; 0 when the table
  // does not fit the level (reported).
  static int RestoreLevelObjects(Level& level);
  static void FreeLevelObjects() { tabLevelObjects.Destruct(); }
  // Clears the active bit of level object n in the table so that a restart leaves it out;
  // refused (logged in every build) unless 0 < n < the table's size.
  static void DeleteMeForever(int myNumberInLevel);
  static qelCArray<Lobject> tabLevelObjects;

  // ---- members, in this order ----
  CTheGame* o_lpOwner;
  Level* lpLevel;
  int idWLevelu;         // the level-object number this object stands for; 0 none
  int nParkCountdown;    // ticks a parked object waits before it is handed back
  int nKindFlags;
  int nIndex;
  int MyShadowSize;      // percent
  int nShadowPhase;
  int fOnEdge;
  int fFacingLeft;
  int fDead;
  int fHidden;           // waits inside a container
  int fParkRequest;
  int nPopOutTimer;
  double vx;             // positive = right
  double vy;             // positive = up (y -= vy)
  double x;
  double y;
  double dWaterLine;     // below every level

  CTheGame(const CTheGame&) = delete;
  CTheGame& operator=(const CTheGame&) = delete;
};
