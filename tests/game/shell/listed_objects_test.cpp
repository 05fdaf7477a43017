// Releasing a container's contents one by one, and asking whether a released one died.
#include "shell_test_support.h"

namespace {

using shelltest::BoxSprite;
using shelltest::Probe;
using shelltest::ShellTest;

class ListedObjectsTest : public ShellTest {
 protected:
  void Enter(Probe& object) { CTheGame::WpiszSieDoRun(10, 0, 0, box.get(), 0, &object, 0); }
  // Level-object numbers, ended by 0.
  void List(std::initializer_list<int> numbers) {
    list.Construct(static_cast<DWORD>(numbers.size()));
    int i = 0;
    for (int n : numbers) list[i++] = n;
  }
  std::unique_ptr<Sprite> box = BoxSprite(4, 4);
  qelCArray<int> list;
};

TEST_F(ListedObjectsTest, HiddenObjectsPopOutOneByOneAndPlainCreaturesMakeTheChestWait) {
  Probe coin(11, kKindPowerUp), snake(12, kKindCreature), other(13, kKindPowerUp), coin2(14, kKindPowerUp);
  coin.fHidden = 1;
  coin2.fHidden = 1;  // 13 is neither hidden nor a plain creature: skipped
  for (Probe* p : {&coin, &snake, &other, &coin2}) Enter(*p);
  List({11, 12, 13, 14, 0});

  int wait = 0;
  EXPECT_EQ(CTheGame::PopOutListed(&wait, list, 0, 50, 1), 1);
  EXPECT_EQ(coin.popOuts, 1);
  EXPECT_EQ(coin.lastPopOut, 1);
  EXPECT_EQ(wait, 0);

  EXPECT_EQ(CTheGame::PopOutListed(&wait, list, 1, 50, 1), 1);
  EXPECT_EQ(snake.lastPopOut, 0);
  EXPECT_EQ(wait, 1);

  EXPECT_EQ(CTheGame::PopOutListed(&wait, list, 2, 50, 0), 2);
  EXPECT_EQ(other.popOuts, 0);
  EXPECT_EQ(coin2.lastPopOut, 0);

  // The list ends: the places walked come back.
  EXPECT_EQ(CTheGame::PopOutListed(&wait, list, 4, 50, 1), 0);
  EXPECT_EQ(CTheGame::PopOutListed(&wait, list, 0, 0, 1), 0);
}

TEST_F(ListedObjectsTest, AWalkStopsAtTheEndBoundAndAtTheListsLastElement) {
  Probe far(21, kKindCreature);
  Enter(far);
  List({5, 6, 21});  // no closing 0: the walk must stop at the list's end
  int wait = 0;
  EXPECT_EQ(CTheGame::PopOutListed(&wait, list, 0, 2, 1), 2);
  EXPECT_EQ(far.popOuts, 0);
  EXPECT_EQ(CTheGame::PopOutListed(&wait, list, 0, 50, 1), 3);
  EXPECT_EQ(far.popOuts, 1);
}

TEST_F(ListedObjectsTest, AListedObjectIsDeadOnlyOnceItsDeadFlagIsSet) {
  Probe snake(12, kKindCreature);
  Enter(snake);
  List({12, 0});
  EXPECT_EQ(CTheGame::IsListedObjectDead(list, 0), 0);
  snake.fDead = 1;
  EXPECT_EQ(CTheGame::IsListedObjectDead(list, 0), 1);
  EXPECT_EQ(CTheGame::IsListedObjectDead(list, 1), 0);
  EXPECT_EQ(CTheGame::IsListedObjectDead(list, 9), 0);
}

}  // namespace
