#include "video_transition.h"

#include <algorithm>

namespace vidrane::detail {
namespace {

// a and b mixed with weight w of b out of 256, channel by channel.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t out = 0xff000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
    out |= ((ca * (256 - w) + cb * w) >> 8) << shift;
  }
  return out;
}

}  // namespace

void compose_transition(int mode, int step, int frames, const std::uint32_t* from, const std::uint32_t* to,
                        std::uint32_t* out, int width, int height) {
  const int count = width * height;
  if (step >= frames || frames <= 0) {
    std::copy(to, to + count, out);
    return;
  }
  switch (mode) {
    case 1: {  // cross-fade
      const auto w = static_cast<std::uint32_t>(256 * step / frames);
      for (int i = 0; i < count; ++i) out[i] = mix(from[i], to[i], w);
      break;
    }
    case 2: {  // wipe from the left
      const int edge = width * step / frames;
      for (int r = 0; r < height; ++r) {
        const int row = r * width;
        std::copy(to + row, to + row + edge, out + row);
        std::copy(from + row + edge, from + row + width, out + row + edge);
      }
      break;
    }
    case 3: {  // fade through black: the old picture darkens, then the new one brightens
      const int half = frames / 2;
      const bool leaving = step < half;
      const std::uint32_t* source = leaving ? from : to;
      const auto light = static_cast<std::uint32_t>(leaving ? 256 * (half - step) / half
                                                            : 256 * (step - half) / (frames - half));
      for (int i = 0; i < count; ++i) out[i] = mix(0xff000000u, source[i], light);
      break;
    }
    default: {  // blinds: each band of 8 rows fills from its top
      const int shown_rows = 8 * step / frames;
      for (int r = 0; r < height; ++r) {
        const std::uint32_t* source = (r % 8) < shown_rows ? to : from;
        std::copy(source + r * width, source + (r + 1) * width, out + r * width);
      }
      break;
    }
  }
}

}  // namespace vidrane::detail
