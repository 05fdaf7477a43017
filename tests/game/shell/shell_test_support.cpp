#include "shell_test_support.h"

#include <vidrane/sprite_writer.h>

#include "base/globals.h"
#include "korvel_Diag.h"
#include "test_support.h"

namespace shelltest {

namespace {
// Failed checks are answered "go on", so that a test sees what follows them.
testing_support::PrivateEnvironment g_environment("ignore,ok");
}  // namespace

std::vector<int> Probe::order;

std::unique_ptr<Sprite> BoxSprite(int width, int height, int left, int top, std::uint32_t colour) {
  vidrane::SpriteWriter writer;
  writer.add_frame(width, height, left, top,
                   std::vector<std::uint32_t>(static_cast<size_t>(width * height), colour));
  std::vector<std::uint8_t> bytes;
  std::string error;
  auto sprite = std::make_unique<Sprite>();
  EXPECT_TRUE(writer.bytes(bytes, error)) << error;
  EXPECT_EQ(sprite->load_bytes("box", bytes.data(), bytes.size()), 1) << sprite->error();
  return sprite;
}

Map::Map() : memory(Screen::mem_required(960, 600, 1024) / 4 + 1) {
  EXPECT_EQ(screen.init(memory.data(), 960, 600, 960, 1024), 1);
  EXPECT_EQ(map.init(screen, 255, "cmanager"), 1);
}

bool LogContains(const std::string& text) {
  return testing_support::ReadFile(qelGetLogName()).find(text) != std::string::npos;
}

void ShellTest::SetUp() {
  CTheGame::ClearRunList();
  CTheGame::ClearDisplayList();
  CTheGame::FreeLevelObjects();
  CTheGame::SetSeed(1);
  Probe::order.clear();
  g_lpCamera = nullptr;
  g_lpKezo = nullptr;
  g_lpPlatformMap = nullptr;
}

// ShellTest::SetUp by name: a fixture's own SetUp would point the globals at its members again.
void ShellTest::TearDown() { ShellTest::SetUp(); }

}  // namespace shelltest
