// Little-endian reading with bounds checks, and writing, for the library's file formats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vidrane {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::size_t left() const { return m_size - m_pos; }
  std::size_t pos() const { return m_pos; }
  bool has(std::size_t n) const { return n <= left(); }

  bool u8(std::uint8_t& v) { return take(&v, 1); }
  bool u16(std::uint16_t& v) {
    std::uint8_t b[2];
    if (!take(b, 2)) return false;
    v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool s16(std::int16_t& v) {
    std::uint16_t u;
    if (!u16(u)) return false;
    v = static_cast<std::int16_t>(u);
    return true;
  }
  bool u32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!take(b, 4)) return false;
    v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
  }
  bool s32(std::int32_t& v) {
    std::uint32_t u;
    if (!u32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool f32(float& v) {
    std::uint32_t u;
    if (!u32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }
  // Points at the next n bytes and steps over them.
  bool span(const std::uint8_t*& p, std::size_t n) {
    if (!has(n)) return false;
    p = m_data + m_pos;
    m_pos += n;
    return true;
  }

 private:
  bool take(void* out, std::size_t n) {
    if (!has(n)) return false;
    std::memcpy(out, m_data + m_pos, n);
    m_pos += n;
    return true;
  }
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
  void u8(std::uint8_t v) { m_out.push_back(v); }
  void u16(std::uint16_t v) {
    m_out.push_back(static_cast<std::uint8_t>(v));
    m_out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    u32(u);
  }
  void raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    m_out.insert(m_out.end(), b, b + n);
  }

 private:
  std::vector<std::uint8_t>& m_out;
};

// The file magics and versions, shared by readers and writers.
inline constexpr char sprite_magic[4] = {'V', 'S', 'P', 'R'};
inline constexpr std::uint16_t sprite_version = 1;
inline constexpr char level_magic[4] = {'V', 'L', 'E', 'V'};
inline constexpr std::uint16_t level_version = 1;

// A name with ext appended when its last part has no extension.
std::string with_extension(const char* name, const char* ext);

// Saves bytes to a file; false with a reason.
bool save_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace vidrane
