/*
 * Collects a level's start point, planes, type names, sprites and object records in memory and
 * serialises them in one pass. The setters and add methods do not fail at once: they leave a
 * message in m_error, and bytes refuses to write while one is there. Types, sprites and records
 * are numbered by their position in tables that all planes share, so the order of the add calls
 * decides the numbers. save is bytes followed by a write to disk.
 */
#include "vidrane/level_writer.h"

#include <algorithm>

#include "bytes.h"
#include "vidrane/level.h"
#include "vidrane/sprite_writer.h"

namespace vidrane {

// Entry 0 of each table is a placeholder, so the first real entry gets number 1. That leaves 0
// free as the result of a refused add_object or add_reserve.
LevelWriter::LevelWriter() : m_types(1), m_sprites(1), m_records(1) {}


void LevelWriter::set_start(int x, int y) {
  m_start_x = x;
  m_start_y = y;
}

void LevelWriter::set_object_layer(int layer) { m_layer = layer; }

// A later error message replaces an earlier one, so m_error holds the last mistake made, not the
// first.
void LevelWriter::set_scroll(int plane_index, float factor) {
  if (plane_index < 0 || plane_index >= Level::max_planes)
    m_error = "set_scroll: planes are 0 to 8";
  else
    m_planes[plane_index].scroll = factor;
}

int LevelWriter::add_type(const std::string& name) {
  m_types.push_back(name);
  return static_cast<int>(m_types.size()) - 1;
}

// A sprite that cannot be serialised still takes a number, with an empty file, so the numbering of
// later sprites does not shift. The message stored here makes bytes fail later.
int LevelWriter::add_sprite(const std::string& name, const SpriteWriter& sprite) {
  std::vector<std::uint8_t> file;
  std::string error;
  if (!sprite.bytes(file, error)) m_error = "sprite " + name + ": " + error;
  return add_sprite_bytes(name, file);
}

int LevelWriter::add_sprite_bytes(const std::string& name, const std::vector<std::uint8_t>& file) {
  m_sprites.emplace_back(name, file);
  return static_cast<int>(m_sprites.size()) - 1;
}

// The number returned is the position in m_records, which all planes share. A plane's records must
// therefore be added in one go: adding to plane 0, then plane 1, then plane 0 gives plane 0 the
// numbers 1 and 3, which bytes refuses.
int LevelWriter::add_object(int plane_index, const Lobject& record) {
  if (plane_index < 0 || plane_index >= Level::max_planes) {
    m_error = "add_object: planes are 0 to 8";
    return 0;
  }
  PlaneData& p = m_planes[plane_index];
  // Reserved records must stay at the end of a plane's run, because the file stores just how many
  // there are. The record is still added, and the message stops the writing.
  if (p.reserved) m_error = "plane " + std::to_string(plane_index + 1) + ": records added after its reserve";
  const int n = static_cast<int>(m_records.size());
  m_records.push_back(record);
  p.numbers.push_back(n);
  return n;
}

// Adds blank records at the end of the plane and returns the number of the first. After 3 objects
// and a reserve of 5 the plane has 8 records, 5 of them reserved. A second reserve adds to the
// count.
int LevelWriter::add_reserve(int plane_index, int count) {
  if (plane_index < 0 || plane_index >= Level::max_planes || count <= 0) {
    m_error = "add_reserve: planes are 0 to 8 and the count positive";
    return 0;
  }
  const int first = static_cast<int>(m_records.size());
  for (int i = 0; i < count; ++i) {
    m_records.push_back(Lobject{});
    m_planes[plane_index].numbers.push_back(first + i);
  }
  m_planes[plane_index].reserved += count;
  return first;
}

// Checks everything before the first byte is written, so a failed call leaves out empty and the
// reason in error.
bool LevelWriter::bytes(std::vector<std::uint8_t>& out, std::string& error) const {
  out.clear();
  auto fail = [&](const std::string& why) {
    error = why;
    return false;
  };
  if (!m_error.empty()) return fail(m_error);
  if (m_records.size() > std::size_t(Level::max_objects)) return fail("more than 65535 records");
  if (m_types.size() > std::size_t(Level::max_types)) return fail("more than 4095 types");
  if (m_sprites.size() > 0xffff) return fail("more than 65534 sprites");
  // The file gives a plane's records as a first number and a count, so a gap in the numbers could
  // not be expressed.
  for (int p = 0; p < Level::max_planes; ++p) {
    const std::vector<int>& nums = m_planes[p].numbers;
    for (std::size_t i = 1; i < nums.size(); ++i)
      if (nums[i] != nums[i - 1] + 1)
        return fail("plane " + std::to_string(p + 1) + ": its records are not numbered in one run");
  }
  for (std::size_t t = 1; t < m_types.size(); ++t)
    if (m_types[t].empty() || m_types[t].size() > 63) return fail("type names have 1 to 63 characters");
  for (std::size_t s = 1; s < m_sprites.size(); ++s)
    if (m_sprites[s].first.empty() || m_sprites[s].first.size() > 63)
      return fail("sprite names have 1 to 63 characters");

  ByteWriter w(out);
  w.raw(level_magic, 4);
  w.u16(level_version);
  w.u16(0);
  // Negative coordinates keep their two's complement bits: -1 is written as 0xffffffff.
  w.u32(static_cast<std::uint32_t>(m_start_x));
  w.u32(static_cast<std::uint32_t>(m_start_y));
  w.u16(static_cast<std::uint16_t>(m_layer));
  w.u16(Level::max_planes);
  // The three counts include the placeholder at 0, while the loops below start at 1. Two added
  // types give a count of 3 followed by two names, and a reader has to allow for that.
  w.u16(static_cast<std::uint16_t>(m_types.size()));
  w.u16(static_cast<std::uint16_t>(m_sprites.size()));
  w.u32(static_cast<std::uint32_t>(m_records.size()));
  for (const PlaneData& p : m_planes) {
    w.f32(p.scroll);
    // An empty plane writes 0 as its first record, which is no real record's number.
    w.u32(p.numbers.empty() ? 0u : static_cast<std::uint32_t>(p.numbers.front()));
    w.u32(static_cast<std::uint32_t>(p.numbers.size()));
    w.u32(static_cast<std::uint32_t>(p.reserved));
  }
  for (std::size_t t = 1; t < m_types.size(); ++t) {
    w.u8(static_cast<std::uint8_t>(m_types[t].size()));
    w.raw(m_types[t].data(), m_types[t].size());
  }
  for (std::size_t s = 1; s < m_sprites.size(); ++s) {
    const auto& [name, file] = m_sprites[s];
    w.u8(static_cast<std::uint8_t>(name.size()));
    w.raw(name.data(), name.size());
    w.u32(static_cast<std::uint32_t>(file.size()));
    w.raw(file.data(), file.size());
  }
  for (std::size_t n = 1; n < m_records.size(); ++n) {
    const Lobject& r = m_records[n];
    w.u32(static_cast<std::uint32_t>(r.x));
    w.u32(static_cast<std::uint32_t>(r.y));
    // The order of this list is the order on disk, so it must change together with the reader and
    // the format version.
    for (std::uint16_t v : {r.sprite, r.frame, r.type, r.status, r.param2, r.param,
                            static_cast<std::uint16_t>(r.user.short1), static_cast<std::uint16_t>(r.user.short2),
                            r.extra, r.view, r.link, r.spare})
      w.u16(v);
  }
  return true;
}

// The file is not touched unless bytes succeeded.
bool LevelWriter::save(const std::string& path, std::string& error) const {
  std::vector<std::uint8_t> out;
  return bytes(out, error) && save_bytes(path, out, error);
}

}  // namespace vidrane
