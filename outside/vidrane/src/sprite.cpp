/*
 * Reads a sprite file held in memory into an array of frames and one pixel block that they share,
 * and works out the box enclosing all frames. load_bytes walks the data twice: first to check it,
 * then, after allocating, to copy it. Failures go through refuse, which empties the sprite and
 * stores a message, so a sprite is either fully loaded or empty.
 */
#include "vidrane/sprite.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "bytes.h"

namespace {

// What an empty sprite shows: one frame without pixels, so that reading frame[0] is safe.
const Frame g_empty_frame{};

}  // namespace

Sprite::Sprite()
    : phases(0), frame(&g_empty_frame), left(0), right(0), top(0), bottom(0), name{}, m_frames(nullptr),
      m_pixels(nullptr), m_error{} {}

Sprite::~Sprite() { clear(); }

// Leaves name and m_error alone, because refuse clears the sprite first and then quotes the name
// in its message.
void Sprite::clear() {
  delete[] m_frames;
  delete[] m_pixels;
  m_frames = nullptr;
  m_pixels = nullptr;
  phases = 0;
  frame = &g_empty_frame;
  left = right = top = bottom = 0;
}

namespace {

int refuse(Sprite& s, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Returns 0 so that a caller can report and leave in one statement.
int refuse(Sprite& s, const char* format, ...) {
  s.clear();
  char reason[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(reason, sizeof reason, format, args);
  va_end(args);
  // The field is fixed; a message cut to fit it ends in "..." to show so.
  int n = std::snprintf(s.m_error, sizeof s.m_error, "sprite \"%s\": %s", s.name, reason);
  if (n >= static_cast<int>(sizeof s.m_error)) std::memcpy(s.m_error + sizeof s.m_error - 4, "...", 4);
  return 0;
}

// The head of a frame in file order: six 16-bit values, 12 bytes, followed by the pixels.
struct FrameHead {
  std::uint16_t width, height;
  std::int16_t left, top, anchor_x, anchor_y;
};

bool read_head(vidrane::ByteReader& in, FrameHead& h) {
  return in.u16(h.width) && in.u16(h.height) && in.s16(h.left) && in.s16(h.top) && in.s16(h.anchor_x) &&
         in.s16(h.anchor_y);
}

}  // namespace

int Sprite::load_bytes(const char* key, const void* data, std::size_t size) {
  clear();
  m_error[0] = '\0';
  name[0] = '\0';
  if (!key || !*key) return refuse(*this, "no name given");
  // The name needs room for its terminator. One that is too long is kept cut, ending in dots, so
  // the message can still show which sprite it was.
  if (std::strlen(key) >= sizeof name) {
    std::snprintf(name, sizeof name, "%.*s...", static_cast<int>(sizeof name) - 4, key);
    return refuse(*this, "name longer than %d characters", max_name - 1);
  }
  std::strcpy(name, key);
  // Null data with size 0 passes here and is refused below as too short for a header. Sprite::load
  // relies on this to empty a sprite.
  if (!data && size) return refuse(*this, "no data");

  vidrane::ByteReader in(static_cast<const std::uint8_t*>(data), size);
  const std::uint8_t* magic = nullptr;
  std::uint16_t version = 0, flags = 0;
  std::uint32_t count = 0;
  if (!in.span(magic, 4) || !in.u16(version) || !in.u16(flags) || !in.u32(count))
    return refuse(*this, "file too short for a sprite header (%zu bytes)", size);
  if (std::memcmp(magic, vidrane::sprite_magic, 4) != 0) return refuse(*this, "not a sprite file (bad magic)");
  if (version != vidrane::sprite_version)
    return refuse(*this, "sprite file version %u is not supported (this library reads %u)", version,
                  vidrane::sprite_version);
  if (flags != 0) return refuse(*this, "unknown header flags 0x%04x", flags);
  if (count < 1 || count > static_cast<std::uint32_t>(max_frames))
    return refuse(*this, "frame count %u outside 1..%d", count, max_frames);

  // First walk: every frame must be sound and present before anything is allocated.
  const std::size_t body = in.pos();
  std::size_t pixels = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    FrameHead h;
    if (!read_head(in, h)) return refuse(*this, "file truncated in the header of frame %u", i);
    if (h.width > max_side || h.height > max_side)
      return refuse(*this, "frame %u: size %ux%u above %dx%d", i, h.width, h.height, max_side, max_side);
    // The right and bottom edges are stored in 16 bits too: left 32000 with width 1000 would end
    // at 33000, above 32767.
    if (h.left + h.width > INT16_MAX || h.top + h.height > INT16_MAX)
      return refuse(*this, "frame %u: box reaches beyond 16-bit offsets", i);
    const std::size_t n = std::size_t{h.width} * h.height;
    const std::uint8_t* p = nullptr;
    // This just steps over the pixels and proves that they are there; the second walk reads them.
    if (!in.span(p, n * 4)) return refuse(*this, "file truncated in the pixels of frame %u", i);
    pixels += n;
  }
  if (in.left() != 0) return refuse(*this, "%zu unexpected bytes after the last frame", in.left());

  m_frames = new (std::nothrow) Frame[count];
  m_pixels = new (std::nothrow) std::uint32_t[std::max<std::size_t>(pixels, 1)];
  // One array may exist while the other failed; refuse calls clear, which frees both.
  if (!m_frames || !m_pixels) return refuse(*this, "out of memory");

  // Starts again at the first frame head. The reads below go unchecked because the first walk has
  // covered the same bytes.
  vidrane::ByteReader again(static_cast<const std::uint8_t*>(data) + body, size - body);
  std::uint32_t* out = m_pixels;
  for (std::uint32_t i = 0; i < count; ++i) {
    FrameHead h;
    read_head(again, h);
    Frame& f = m_frames[i];
    f.left = h.left;
    f.top = h.top;
    f.right = static_cast<std::int16_t>(h.left + h.width);
    f.bottom = static_cast<std::int16_t>(h.top + h.height);
    f.anchor_x = h.anchor_x;
    f.anchor_y = h.anchor_y;
    f.width = h.width;
    f.height = h.height;
    // Frames do not own their pixels: they point into m_pixels, which lives until the next clear
    // or load.
    f.pixels = out;
    const std::size_t n = std::size_t{h.width} * h.height;
    for (std::size_t k = 0; k < n; ++k) again.u32(out[k]);
    out += n;
    // The first frame sets the box. Starting from zeros would always draw in the origin: a lone
    // frame from 10 to 20 would give 0 to 20.
    if (i == 0) {
      left = f.left;
      right = f.right;
      top = f.top;
      bottom = f.bottom;
    } else {
      left = std::min(left, f.left);
      right = std::max(right, f.right);
      top = std::min(top, f.top);
      bottom = std::max(bottom, f.bottom);
    }
  }
  // Set last, so phases counts frames that are completely filled in.
  phases = static_cast<int>(count);
  frame = m_frames;
  return 1;
}
