// A rectangle of 32-bit cells: the frame drawn for the video, or the cells of a
// collision map. Level points become cells through the origin.
#pragma once
#include "vidrane/api.h"
#include <cstddef>
#include <cstdint>

class Sprite;

class VIDRANE_API Screen {
 public:
  // Bytes of memory that init needs for a screen of that pitch (cells per row), height and
  // row table (the accelerator: one entry per row remembers which cells were written).
  static std::size_t mem_required(int pitch, int height, int rows);

  Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // memory: mem_required(pitch, height, rows) bytes, aligned for 32-bit cells, kept by the
  // caller while the screen lives. Needs width <= pitch and height <= rows. 1 on success.
  int init(void* memory, int width, int height, int pitch, int rows);
  bool ready() const { return m_cells != nullptr; }

  // The cell of level point (x, y) is (x + ox, y + oy): origin(-vx, -vy) puts level point
  // (vx, vy) at the top-left cell.
  void origin(int ox, int oy);
  int origin_x() const { return m_ox; }
  int origin_y() const { return m_oy; }

  // Draws a frame with its hot spot at level point (x, y); transparent pixels are left out,
  // the rest is clipped to the screen. mode and param are 0.
  void draw(int x, int y, const Sprite& sprite, int frame, int mode, int param);
  // The cell at level point (x, y) masked, 0 outside the screen.
  int check(int x, int y, int mask) const;
  // Turns level point (x, y) into the column and memory row of its cell; rows count from
  // the bottom when Video::upside_down is set. False (x, y unchanged) outside the screen.
  bool convert_accelerator(int& x, int& y) const;

  // Sets every cell under the frame's opaque pixels to value.
  void stamp(int x, int y, const Sprite& sprite, int frame, std::uint32_t value);
  // Marks seen[cell & 0xff] for every cell under the frame's opaque pixels.
  void mark_under(int x, int y, const Sprite& sprite, int frame, bool seen[256]) const;
  // Every cell back to 0 (only the rows and columns written since the last clear).
  void clear();
  void fill(std::uint32_t value);

  int width() const { return m_width; }
  int height() const { return m_height; }
  int pitch() const { return m_pitch; }
  // Row r counted from the top as drawn, whichever way the memory runs. r must be in range.
  std::uint32_t* row(int r) { return m_cells + memory_row(r) * static_cast<std::ptrdiff_t>(m_pitch); }
  const std::uint32_t* row(int r) const {
    return m_cells + memory_row(r) * static_cast<std::ptrdiff_t>(m_pitch);
  }
  std::uint32_t* memory() { return m_cells; }

 private:
  struct Span {
    std::int16_t lo;
    std::int16_t hi;
  };
  friend struct ScreenClip;
  int memory_row(int r) const;
  void mark(int r, int lo, int hi);

  std::uint32_t* m_cells = nullptr;
  Span* m_spans = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_pitch = 0;
  int m_ox = 0;
  int m_oy = 0;
};
