// A sprite: frames of 32-bit pixels placed around a hot spot.
#pragma once
#include "vidrane/api.h"
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One frame. The box gives the pixel rectangle as offsets from the hot spot: columns
// left .. right-1 and rows top .. bottom-1, so right - left is the width.
struct VIDRANE_API Frame {
  std::int16_t left;
  std::int16_t right;
  std::int16_t top;
  std::int16_t bottom;
  std::int16_t anchor_x;  // a point of the frame that callers attach things to
  std::int16_t anchor_y;
  std::uint16_t width;
  std::uint16_t height;
  const std::uint32_t* pixels;  // width * height, rows top to bottom; 0xAARRGGBB, alpha 0 transparent

  bool opaque(int column, int row) const { return (pixels[row * width + column] >> 24) != 0; }
};

// Every data member is public so that the frame count stays the first 32-bit member, which
// callers rely on; members named m_ are the sprite's own bookkeeping.
class VIDRANE_API Sprite {
 public:
  static constexpr int max_frames = 4096;
  static constexpr int max_side = 4096;
  static constexpr int max_name = 64;

  int phases;            // frame count
  const Frame* frame;    // phases frames; never null: an empty sprite shows one empty frame
  std::int16_t left;     // bounds of all frames together
  std::int16_t right;
  std::int16_t top;
  std::int16_t bottom;
  char name[max_name];   // the name it was loaded by

  Frame* m_frames;
  std::uint32_t* m_pixels;
  char m_error[192];

  Sprite();
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Loads the named sprite file (".spr" is added to a name without an extension) and keeps
  // the name. 1 on success; 0 with error() set, the sprite then being empty.
  int load(const char* key);
  // The same from bytes in memory; the sprite takes the given name.
  int load_bytes(const char* key, const void* data, std::size_t size);
  // Back to the empty sprite.
  void clear();

  const char* error() const { return m_error; }
  // The frame with that number, or null when there is none.
  const Frame* frame_at(int number) const {
    return (number >= 0 && number < phases) ? &frame[number] : nullptr;
  }
};

static_assert(std::is_standard_layout_v<Sprite>);
static_assert(offsetof(Sprite, phases) == 0, "the frame count is the sprite's first member");
