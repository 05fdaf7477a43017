// The display list: sorting by priority, emptying, and the entries it refuses.
#include "shell_test_support.h"

namespace {

using shelltest::BoxSprite;
using shelltest::ShellTest;
using DisplayListTest = ShellTest;

TEST_F(DisplayListTest, SortingDrawsLowerPrioritiesFirstAndEmptyingStartsAFreshFrame) {
  auto sprite = BoxSprite(2, 2);
  const int priorities[] = {5000000, kDisplayShadow, 400, 12, 400, 1};
  // The call returns the new entry's index. Position (i, -i) and frame i tag each entry with its
  // insertion number, so it can be recognised after sorting.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(CTheGame::WpiszSieDoDisplay(priorities[i], i, -i, sprite.get(), i, 0), i);
  // The bounds are inclusive: six entries sort from 0 to 5.
  CTheGame::SortDisplay(0, CTheGame::nIloscDisplay - 1);
  for (int i = 0; i < 6; ++i) {
    const DisplayEntry& e = CTheGame::tabDisplay[i];
    EXPECT_EQ(e.nY, -e.nX);  // entries move whole
    EXPECT_EQ(e.Prior, priorities[e.nFrame]);
    if (i) {
      // Not strictly less, since 400 was entered twice; the order of those two is left open.
      EXPECT_LE(CTheGame::tabDisplay[i - 1].Prior, e.Prior);
    }
  }
  CTheGame::ClearDisplayList();
  EXPECT_EQ(CTheGame::nIloscDisplay, 0);
  // Index 0 again: the next entry reuses the table from its start.
  EXPECT_EQ(CTheGame::WpiszSieDoDisplay(7, 0, 0, sprite.get(), 0, 0), 0);
}

TEST_F(DisplayListTest, ANullSpriteAndAFullTableAreRefused) {
  auto sprite = BoxSprite(2, 2);
  EXPECT_EQ(CTheGame::WpiszSieDoDisplay(10, 0, 0, nullptr, 0, 0), -1);
  EXPECT_EQ(CTheGame::nIloscDisplay, 0);
  // The null sprite took no slot, so exactly kDisplayMax entries fit before the next call gets -1.
  for (int i = 0; i < kDisplayMax; ++i) CTheGame::WpiszSieDoDisplay(10, 0, 0, sprite.get(), 0, 0);
  EXPECT_EQ(CTheGame::WpiszSieDoDisplay(10, 0, 0, sprite.get(), 0, 0), -1);
  EXPECT_EQ(CTheGame::nIloscDisplay, kDisplayMax);
  EXPECT_TRUE(shelltest::LogContains("nIloscDisplay - osiagnela wartosc maksymalna!!! (entry refused)"));
  EXPECT_EQ(CTheGame::nIloscRun, 0);
}

}  // namespace
