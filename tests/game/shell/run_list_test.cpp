// The run list: entering, sorting, the run pass, parking, waking and the forced park.
#include <algorithm>

#include "base/camera.h"
#include "base/globals.h"
#include "shell_test_support.h"

namespace {

using shelltest::BoxSprite;
using shelltest::Probe;
using shelltest::ShellTest;

// The sprite is a fixture member, so it is destroyed only after TearDown has emptied the run list
// whose entries were made with it.
class RunListTest : public ShellTest {
 protected:
  // A 10 x 10 box whose hot spot is its top-left corner.
  std::unique_ptr<Sprite> box = BoxSprite(10, 10);
};

// Each object's id is its own priority, so an entry whose object was left behind by a swap shows
// up as a mismatch. The repeated 3 and 7 are why neighbours are compared with "less or equal".
// Both bounds of SortRun are inclusive: 0 and 8 for these nine entries.
TEST_F(RunListTest, SortingOrdersEveryEntryByPriorityAndKeepsThemAll) {
  const int priorities[] = {50, 3, kRunParked, 7, 7, 0, 20000, 3, 1};
  std::vector<std::unique_ptr<Probe>> objects;
  for (int p : priorities) {
    objects.push_back(std::make_unique<Probe>(p));
    CTheGame::WpiszSieDoRun(p, 0, 0, box.get(), 0, objects.back().get(), 0);
  }
  CTheGame::SortRun(0, CTheGame::nIloscRun - 1);
  ASSERT_EQ(CTheGame::nIloscRun, 9);
  for (int i = 0; i < 9; ++i) {
    // Every entry still carries its own object.
    EXPECT_EQ(CTheGame::tabRun[i].lpObject->idWLevelu, CTheGame::tabRun[i].Prior);
    if (i) {
      EXPECT_LE(CTheGame::tabRun[i - 1].Prior, CTheGame::tabRun[i].Prior);
    }
  }
  CTheGame::SortRun(0, -1);  // an empty range does nothing
}

// The entries go in unsorted, the parked one first, and the pass sorts them to 10, 20, 30 and
// parked. The new priority 500 is stored in slot 0 without another sort in the same pass, which is
// why the first object is still found there. Its position is cut toward zero: 12.9 becomes 12 and
// -3.7 becomes -3.
TEST_F(RunListTest, TheRunPassRunsAwakeEntriesInOrderAndStopsAtTheFirstParked) {
  Probe first(1), second(2), parked(3), keeps(4);
  first.runResult = 500;
  first.x = 12.9;
  first.y = -3.7;
  keeps.x = 99.0;  // Run returns 0: the entry keeps its priority and its stale position
  CTheGame::WpiszSieDoRun(kRunParked, 0, 0, box.get(), 0, &parked, 0);
  parked.nParkCountdown = 10;  // parked far from the view: it stays
  CTheGame::WpiszSieDoRun(30, 0, 0, box.get(), 0, &second, 0);
  CTheGame::WpiszSieDoRun(10, 0, 0, box.get(), 0, &first, 0);
  CTheGame::WpiszSieDoRun(20, 5, 6, box.get(), 0, &keeps, 0);
  CTheGame::tabRun[0].nX = 100000;

  // The callback captures nothing, so it cannot name the local vector; it reaches it through the
  // static pointer, which is set again on each run of the test. The callback gets the same objects
  // as Run, in the same order.
  std::vector<int> shadowed;
  static std::vector<int>* seen;
  seen = &shadowed;
  CTheGame::RunPass(nullptr, nullptr, [](CTheGame& o, Cmanager*) { seen->push_back(o.idWLevelu); });

  EXPECT_EQ(Probe::order, (std::vector<int>{1, 4, 2}));
  EXPECT_EQ(shadowed, Probe::order);
  EXPECT_EQ(parked.runs, 0);
  EXPECT_EQ(CTheGame::tabRun[0].Prior, 500);
  EXPECT_EQ(CTheGame::tabRun[0].nX, 12);
  EXPECT_EQ(CTheGame::tabRun[0].nY, -3);
  EXPECT_EQ(CTheGame::tabRun[1].Prior, 20);
  EXPECT_EQ(CTheGame::tabRun[1].nX, 5);
}

// The child's priority 1 is below the spawner's 5, yet it runs second: it enters the table while
// the spawner is already running, and the pass still reaches it.
TEST_F(RunListTest, EntriesAddedDuringThePassRunInTheSamePass) {
  struct Spawner : Probe {
    Probe* child = nullptr;
    const Sprite* sprite = nullptr;
    int Run(Cmanager* a, Cmanager* b) override {
      // Probe::Run raises runs only afterwards, so this holds on the first call alone and the
      // child is entered once.
      if (runs == 0) CTheGame::WpiszSieDoRun(1, 0, 0, const_cast<Sprite*>(sprite), 0, child, 0);
      return Probe::Run(a, b);
    }
  } spawner;
  Probe child(2);
  spawner.idWLevelu = 1;
  spawner.child = &child;
  spawner.sprite = box.get();
  CTheGame::WpiszSieDoRun(5, 0, 0, box.get(), 0, &spawner, 0);
  CTheGame::RunPass(nullptr, nullptr, nullptr);
  EXPECT_EQ(Probe::order, (std::vector<int>{1, 2}));
}

// The countdown goes 3, 2, 1, 0 over three walks while the entry stays. The fourth walk finds it
// at 0, and since WakeUp answers that the object remains parked, the object is handed back to the
// level and its entry removed. The vacated slot has its object pointer cleared.
TEST_F(RunListTest, AParkedEntryOutOfViewCountsDownAndLeavesOnTheFourthWalk) {
  Probe away(1), stays(2);
  away.nParkCountdown = 3;
  CTheGame::WpiszSieDoRun(kRunParked, 5000, 5000, box.get(), 0, &away, 0);
  CTheGame::WpiszSieDoRun(40, 0, 0, box.get(), 0, &stays, 0);
  CTheGame::SortRun(0, CTheGame::nIloscRun - 1);
  for (int walk = 1; walk <= 3; ++walk) {
    CTheGame::ParkAndWake();
    EXPECT_EQ(away.nParkCountdown, 3 - walk);
    EXPECT_EQ(CTheGame::nIloscRun, 2);
  }
  EXPECT_EQ(away.wakes, 0);
  CTheGame::ParkAndWake();
  EXPECT_EQ(away.wakes, 1);
  EXPECT_EQ(away.returns, 1);
  ASSERT_EQ(CTheGame::nIloscRun, 1);
  EXPECT_EQ(CTheGame::tabRun[0].lpObject, &stays);
  EXPECT_EQ(CTheGame::tabRun[1].lpObject, nullptr);
}

// Objects a and c have a countdown of 0 and must both leave in a single walk. Taking a out of slot
// 0 can bring c down into it, so a walk that moved on without looking at the refilled slot would
// return only one of them.
TEST_F(RunListTest, RemovalMovesTheLastEntryDownWithoutSkippingAny) {
  Probe a(1), b(2), c(3);
  for (Probe* p : {&a, &b, &c}) CTheGame::WpiszSieDoRun(kRunParked, 5000, 5000, box.get(), 0, p, 0);
  b.nParkCountdown = 2;  // the middle one stays parked
  CTheGame::ParkAndWake();
  EXPECT_EQ(a.returns + c.returns, 2);
  EXPECT_EQ(b.returns, 0);
  ASSERT_EQ(CTheGame::nIloscRun, 1);
  EXPECT_EQ(CTheGame::tabRun[0].lpObject, &b);
}

// The hot spot is the box's left edge, so x is the edge being tested. The countdown of 5 keeps the
// unwoken object from being handed back during this one walk. The value WakeUp returns, 77,
// becomes the entry's new priority.
TEST_F(RunListTest, AParkedObjectWakesOnlyOnePixelInsideTheGrownView) {
  // The view at (0, 0); the grown view's left border is at -270: a box whose left edge lies
  // exactly on it is not woken, one pixel further in it is.
  CCamera camera;
  g_lpCamera = &camera;
  for (int x : {-270, -269}) {
    // The previous round's Probe is already destroyed, so its entry must go before the list is
    // walked again.
    CTheGame::ClearRunList();
    Probe parked(1);
    parked.nParkCountdown = 5;
    parked.wakeResult = 77;
    CTheGame::WpiszSieDoRun(kRunParked, x, 50, box.get(), 0, &parked, 0);
    CTheGame::ParkAndWake();
    EXPECT_EQ(parked.wakes, x == -269 ? 1 : 0) << x;
    EXPECT_EQ(CTheGame::tabRun[0].Prior, x == -269 ? 77 : kRunParked) << x;
  }
}

// The last argument of WpiszSieDoRun marks a permanent entry: hero and manager pass 1 and stay.
// The others are silenced and returned at once, whether running like the snake or parked with 40
// walks left like the bee.
TEST_F(RunListTest, AForcedParkHandsBackOrdinaryEntriesAndLeavesPermanentOnesRunning) {
  Probe hero(1), manager(2), snake(3), bee(4);
  CTheGame::WpiszSieDoRun(20000, 0, 0, box.get(), 0, &hero, 1);
  CTheGame::WpiszSieDoRun(100, 0, 0, box.get(), 0, &snake, 0);
  CTheGame::WpiszSieDoRun(50, 0, 0, box.get(), 0, &manager, 1);
  CTheGame::WpiszSieDoRun(kRunParked, 0, 0, box.get(), 0, &bee, 0);
  bee.nParkCountdown = 40;
  CTheGame::ForcedPark();
  EXPECT_EQ(snake.silenced + bee.silenced, 2);
  EXPECT_EQ(snake.returns + bee.returns, 2);
  EXPECT_EQ(hero.silenced + manager.silenced, 0);
  ASSERT_EQ(CTheGame::nIloscRun, 2);
  // Removal may move entries between slots, so the remaining priorities are sorted before they are
  // compared.
  std::vector<int> left{CTheGame::tabRun[0].Prior, CTheGame::tabRun[1].Prior};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{50, 20000}));
}

// A successful call returns the index of the new entry, a refused one -1. One object may fill the
// whole table, since entries are not checked for duplicates.
TEST_F(RunListTest, AFullTableRefusesTheEntryAndWritesNothingPastIt) {
  Probe object(1);
  for (int i = 0; i < kRunMax; ++i) ASSERT_EQ(CTheGame::WpiszSieDoRun(i, 0, 0, box.get(), 0, &object, 0), i);
  const RunEntry lastBefore = CTheGame::tabRun[kRunMax - 1];
  EXPECT_EQ(CTheGame::WpiszSieDoRun(1, 0, 0, box.get(), 0, &object, 0), -1);
  EXPECT_EQ(CTheGame::nIloscRun, kRunMax);
  EXPECT_EQ(CTheGame::tabRun[kRunMax - 1].Prior, lastBefore.Prior);
  EXPECT_TRUE(shelltest::LogContains("nIloscRun - osiagnela wartosc maksymalna!!! (entry refused)"));
  // The display table beside it is untouched too.
  EXPECT_EQ(CTheGame::nIloscDisplay, 0);
}

// The run pass calls Run through the entry's object pointer, so a null one must never get into the
// table.
TEST_F(RunListTest, AnEntryWithoutAnObjectIsRefused) {
  EXPECT_EQ(CTheGame::WpiszSieDoRun(1, 0, 0, box.get(), 0, nullptr, 0), -1);
  EXPECT_EQ(CTheGame::nIloscRun, 0);
}

}  // namespace
