// The pictures of the transitions between two frames.
#pragma once
#include <cstdint>

namespace vidrane::detail {

// Writes step (1 .. frames) of transition mode (1 to 4) from picture `from` to picture `to`
// into out; all three are width * height pixels 0xFFRRGGBB. At step == frames out is `to`.
void compose_transition(int mode, int step, int frames, const std::uint32_t* from, const std::uint32_t* to,
                        std::uint32_t* out, int width, int height);

}  // namespace vidrane::detail
