// Builds sprite files: frames added one by one, then the file's bytes.
#pragma once
#include "vidrane/api.h"
#include <cstdint>
#include <string>
#include <vector>

namespace vidrane VIDRANE_API {

class VIDRANE_API SpriteWriter {
 public:
  // pixels: width * height, rows top to bottom, 0xAARRGGBB with alpha 0 transparent.
  // (left, top): offset of the top-left pixel from the hot spot.
  void add_frame(int width, int height, int left, int top, const std::uint32_t* pixels, int anchor_x = 0,
                 int anchor_y = 0);
  void add_frame(int width, int height, int left, int top, const std::vector<std::uint32_t>& pixels,
                 int anchor_x = 0, int anchor_y = 0);
  int frames() const { return static_cast<int>(m_frames.size()); }

  // The whole file; false with a reason when a frame cannot be stored.
  bool bytes(std::vector<std::uint8_t>& out, std::string& error) const;
  bool save(const std::string& path, std::string& error) const;

 private:
  struct FrameData {
    int width, height, left, top, anchor_x, anchor_y;
    std::vector<std::uint32_t> pixels;
  };
  std::vector<FrameData> m_frames;
  std::string m_error;
};

}  // namespace vidrane
