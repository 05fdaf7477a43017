/*
 * Collects frames and serialises them in the layout that Sprite::load_bytes reads. A bad frame is
 * not refused when it is added: the add_frame that takes a vector leaves a message in m_error, and
 * bytes fails from then on. The pointer version copies its pixels and hands over to the vector
 * version, so the checks are made in one place.
 */
#include "vidrane/sprite_writer.h"

#include <climits>

#include "bytes.h"
#include "vidrane/sprite.h"

namespace vidrane {

void SpriteWriter::add_frame(int width, int height, int left, int top, const std::uint32_t* pixels, int anchor_x,
                             int anchor_y) {
  // The size is checked before any pixel is read, since it decides how many are copied. A bad size
  // or a null pointer passes on an empty vector, which the other overload reports unless the frame
  // has no pixels anyway.
  const bool size_ok = width >= 0 && height >= 0 && width <= Sprite::max_side && height <= Sprite::max_side;
  std::vector<std::uint32_t> copy;
  if (size_ok && pixels) copy.assign(pixels, pixels + std::size_t(width) * height);
  add_frame(width, height, left, top, size_ok && pixels ? copy : std::vector<std::uint32_t>(), anchor_x, anchor_y);
}

void SpriteWriter::add_frame(int width, int height, int left, int top, const std::vector<std::uint32_t>& pixels,
                             int anchor_x, int anchor_y) {
  // Takes a long so that left + width and top + height are tested at full value; load_bytes
  // applies the same upper limit to those edges.
  const auto s16 = [](long v) { return v >= SHRT_MIN && v <= SHRT_MAX; };
  const int n = frames();
  if (width < 0 || height < 0 || width > Sprite::max_side || height > Sprite::max_side)
    m_error = "frame " + std::to_string(n) + ": size outside 0..4096";
  else if (pixels.size() != std::size_t(width) * height)
    m_error = "frame " + std::to_string(n) + ": pixel count does not match its size";
  else if (!s16(left) || !s16(top) || !s16(long(left) + width) || !s16(long(top) + height) || !s16(anchor_x) ||
           !s16(anchor_y))
    m_error = "frame " + std::to_string(n) + ": offsets beyond 16 bits";
  // A bad frame is kept as well, so the frame numbers in later messages still match the order of
  // the calls.
  m_frames.push_back(FrameData{width, height, left, top, anchor_x, anchor_y, pixels});
}

bool SpriteWriter::bytes(std::vector<std::uint8_t>& out, std::string& error) const {
  out.clear();
  if (!m_error.empty()) {
    error = m_error;
    return false;
  }
  if (m_frames.empty() || frames() > Sprite::max_frames) {
    error = "a sprite holds 1 to 4096 frames";
    return false;
  }
  ByteWriter w(out);
  w.raw(sprite_magic, 4);
  w.u16(sprite_version);
  // The header flags; load_bytes refuses a file where they are not 0.
  w.u16(0);
  w.u32(static_cast<std::uint32_t>(m_frames.size()));
  for (const FrameData& f : m_frames) {
    w.u16(static_cast<std::uint16_t>(f.width));
    w.u16(static_cast<std::uint16_t>(f.height));
    // Negative offsets keep their 16-bit pattern: -5 is written as 65531 and read back as -5.
    w.u16(static_cast<std::uint16_t>(f.left));
    w.u16(static_cast<std::uint16_t>(f.top));
    w.u16(static_cast<std::uint16_t>(f.anchor_x));
    w.u16(static_cast<std::uint16_t>(f.anchor_y));
    for (std::uint32_t p : f.pixels) w.u32(p);
  }
  return true;
}

bool SpriteWriter::save(const std::string& path, std::string& error) const {
  std::vector<std::uint8_t> out;
  return bytes(out, error) && save_bytes(path, out, error);
}

}  // namespace vidrane
