/*
 * Prepares the test process and builds the small images and sprites its tests draw with. A static
 * object sets the environment before main starts, so the library and SDL find the settings
 * whenever they first look. Recorded checks go into one static list that each new recorder
 * empties, so recorders are used one at a time.
 */
#include "vidrane_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace vtest {

std::vector<std::string> CheckRecorder::expressions;

namespace {

void record(const char* expression, const char*, const char*, int) {
  CheckRecorder::expressions.push_back(expression);
}

// The engine library linked beside the tests keeps its files to itself.
struct Environment {
  Environment() {
    setenv("ZEMBRA_MSGBOX", "ignore", 1);
    // Windows and sound stay headless.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A temp folder set from outside is kept, and the registry path is then left alone too.
    // Otherwise the process id keeps test processes running side by side apart.
    if (!std::getenv("ZEMBRA_TEMP")) {
      static std::string temp = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                "/vidrane-tests-" + std::to_string(getpid());
      setenv("ZEMBRA_TEMP", temp.c_str(), 1);
      setenv("ZEMBRA_REGISTRY", (temp + "/registry").c_str(), 1);
    }
  }
} g_environment;

}  // namespace

CheckRecorder::CheckRecorder() {
  expressions.clear();
  vidrane::set_check_handler(record);
}

CheckRecorder::~CheckRecorder() { vidrane::set_check_handler(nullptr); }

std::vector<std::uint32_t> solid(int width, int height, std::uint32_t colour) {
  return std::vector<std::uint32_t>(std::size_t(width) * height, colour);
}

std::vector<std::uint32_t> pattern(const std::vector<std::string>& rows, std::uint32_t colour) {
  std::vector<std::uint32_t> out;
  for (const std::string& r : rows)
    for (char c : r) out.push_back(c == '#' ? colour : clear);
  return out;
}

void make_sprite(Sprite& sprite, const vidrane::SpriteWriter& writer, const char* name) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_TRUE(writer.bytes(bytes, error)) << error;
  ASSERT_EQ(sprite.load_bytes(name, bytes.data(), bytes.size()), 1) << sprite.error();
}

}  // namespace vtest
