// Small sprites, level files and a check recorder for the library's tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vidrane/check.h"
#include "vidrane/sprite.h"
#include "vidrane/sprite_writer.h"

namespace vtest {

// Little-endian words written into a byte buffer at a position.
inline void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  put16(b, at, static_cast<std::uint16_t>(v));
  put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

constexpr std::uint32_t red = 0xffff0000u;
constexpr std::uint32_t green = 0xff00ff00u;
constexpr std::uint32_t blue = 0xff0000ffu;
constexpr std::uint32_t clear = 0x00000000u;

// A width x height frame of one colour.
std::vector<std::uint32_t> solid(int width, int height, std::uint32_t colour);

// Loads a sprite from a writer's bytes; fails the test when it does not load.
void make_sprite(Sprite& sprite, const vidrane::SpriteWriter& writer, const char* name = "test");

// Sets every cell of a pattern: rows of characters, '#' opaque (colour), '.' transparent.
std::vector<std::uint32_t> pattern(const std::vector<std::string>& rows, std::uint32_t colour);

// Records the checks the library reports while it lives.
class CheckRecorder {
 public:
  CheckRecorder();
  ~CheckRecorder();
  static std::vector<std::string> expressions;
};

}  // namespace vtest
