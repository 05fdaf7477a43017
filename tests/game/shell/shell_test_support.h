// What the shell's tests share: box sprites, a collision map as the game sets one up, a game
// object that records what was asked of it, and a fixture that empties the shell's statics.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vidrane/cmanager.h>
#include <vidrane/screen.h>
#include <vidrane/sprite.h>

#include "base/the_game.h"

namespace shelltest {

// A solid width x height sprite whose first frame's box is (left, left + width, top,
// top + height) around the hot spot.
std::unique_ptr<Sprite> BoxSprite(int width, int height, int left = 0, int top = 0,
                                  std::uint32_t colour = 0xffff0000u);

// A 960 x 600 collision map over level points 0..959, 0..599.
struct Map {
  Map();
  std::vector<std::uint32_t> memory;
  Screen screen;
  Cmanager map{"cmanager"};
};

// A game object that answers Run with a scripted priority and counts the calls it gets.
struct Probe : CTheGame {
  explicit Probe(int id = 0, int kind = 0) {
    idWLevelu = id;
    nKindFlags = kind;
  }
  int Run(Cmanager*, Cmanager*) override {
    ++runs;
    order.push_back(idWLevelu);
    return runResult;
  }
  int WakeUp() override {
    ++wakes;
    CTheGame::WakeUp();
    return wakeResult;
  }
  void ReturnToLevel() override { ++returns; }
  void Silence() override { ++silenced; }
  void PopOut(int random) override {
    ++popOuts;
    lastPopOut = random;
  }
  int runResult = 0;
  int wakeResult = kRunParked;
  int runs = 0, wakes = 0, returns = 0, silenced = 0, popOuts = 0, lastPopOut = -1;
  static std::vector<int> order;  // ids in the order their Run was called
};

// Whether the engine's log holds a line containing text.
bool LogContains(const std::string& text);

// Empties the lists and the table, seeds the generator with 1, and leaves no camera or
// hero behind.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace shelltest
