/*
 * Parses a level file and replaces the level's content with it. load_bytes reads the parts in file
 * order (header, planes, type names, sprites, records) and checks each against the counts read
 * before it. Planes, types and records stay in local containers until the last check has passed,
 * while sprites are filled in place. Past the builder check, each rejected input returns through
 * refuse, which empties the level, so no half-read state remains.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "bytes.h"
#include "lower.h"
#include "vidrane/check.h"
#include "vidrane/level.h"

namespace {

constexpr float max_scroll = 16.0f;

std::string text(const char* format, long long a, long long b = 0, long long c = 0) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

bool printable(const std::uint8_t* p, std::size_t n) {
  // Bytes from 0x80 up pass, so names may hold text beyond ASCII.
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] < 0x20 || p[i] == 0x7f) return false;
  return true;
}

// A name of 1 to max - 1 printable bytes, led by its length byte.
bool read_name(vidrane::ByteReader& in, std::string& out, int max) {
  std::uint8_t len = 0;
  const std::uint8_t* p = nullptr;
  if (!in.u8(len) || len == 0 || len >= max || !in.span(p, len) || !printable(p, len)) return false;
  out.assign(reinterpret_cast<const char*>(p), len);
  return true;
}

}  // namespace

int Level::refuse(const std::string& reason) {
  // clear leaves name alone, so the message can still quote it.
  clear();
  m_error = std::string("level \"") + name + "\": " + reason;
  return 0;
}

int Level::load_bytes(const char* key, const void* data, std::size_t size_in_bytes, const char* planes,
                      LoadProgress progress) {
  // A running builder works on a record and sprite that a load would replace under it.
  if (!VIDRANE_CHECK(!m_looking, "Level::load: called from a builder; ignored")) return 0;
  m_error.clear();
  name[0] = '\0';
  if (!key || !*key) return refuse("no name given");
  if (std::strlen(key) >= sizeof name) {
    // Keeps sizeof name - 4 characters, which leaves room for the three dots and the closing zero.
    std::snprintf(name, sizeof name, "%.*s...", static_cast<int>(sizeof name) - 4, key);
    return refuse(text("name longer than %lld characters", max_name - 1));
  }
  std::strcpy(name, key);
  // Null with size 0 passes here and is refused below as too short for a header.
  if (!data && size_in_bytes) return refuse("no data");
  if (progress) progress(0);

  vidrane::ByteReader in(static_cast<const std::uint8_t*>(data), size_in_bytes);
  const std::uint8_t* magic = nullptr;
  std::uint16_t version = 0, flags = 0, layer = 0, plane_count = 0, type_count = 0, sprite_count = 0;
  std::int32_t sx = 0, sy = 0;
  std::uint32_t record_count = 0;
  // The order of these reads is the file's layout, 28 bytes in all; the chain stops at the first
  // read that fails.
  if (!in.span(magic, 4) || !in.u16(version) || !in.u16(flags) || !in.s32(sx) || !in.s32(sy) ||
      !in.u16(layer) || !in.u16(plane_count) || !in.u16(type_count) || !in.u16(sprite_count) ||
      !in.u32(record_count))
    return refuse(text("file too short for a level header (%lld bytes)", static_cast<long long>(size_in_bytes)));
  if (std::memcmp(magic, vidrane::level_magic, 4) != 0) return refuse("not a level file (bad magic)");
  if (version != vidrane::level_version)
    return refuse(text("level file version %lld is not supported (this library reads %lld)", version,
                       vidrane::level_version));
  if (flags != 0) return refuse(text("unknown header flags 0x%04llx", flags));
  if (sx < 0 || sx >= max_sx || sy < 0 || sy >= max_sy)
    return refuse(text("start point (%lld, %lld) outside the level", sx, sy));
  if (layer < 1 || layer > max_planes) return refuse(text("object layer %lld outside 1..9", layer));
  if (plane_count != max_planes) return refuse(text("%lld planes; a level has 9", plane_count));
  if (type_count < 1 || type_count > max_types)
    return refuse(text("type count %lld outside 1..%lld", type_count, max_types));
  if (sprite_count < 1) return refuse("sprite count 0 (it counts the empty sprite 0)");
  // record_count sizes several arrays below, so it is bounded before the first of them is made.
  if (record_count < 1 || record_count > static_cast<std::uint32_t>(max_objects))
    return refuse(text("record count %lld outside 1..%lld", record_count, max_objects));

  // Planes: disjoint runs of records.
  Plane read_planes[max_planes];
  // One mark for each record, so that overlapping planes show up as a second claim on the same
  // record.
  std::vector<std::uint8_t> taken(record_count, 0);
  for (int p = 0; p < max_planes; ++p) {
    float scroll = 0;
    std::uint32_t first = 0, count = 0, reserved = 0;
    if (!in.f32(scroll) || !in.u32(first) || !in.u32(count) || !in.u32(reserved))
      return refuse(text("file truncated in plane %lld", p + 1));
    // NaN compares false with both limits, so it needs the isfinite test.
    if (!std::isfinite(scroll) || scroll < 0.0f || scroll > max_scroll)
      return refuse(text("plane %lld: scroll factor outside 0..16", p + 1));
    // An empty plane must have first and reserved 0, and a filled one may not start at the
    // placeholder record 0. The sum is made in 64 bits: in 32 bits, first 0xFFFFFFFF with count 2
    // would wrap to 1 and pass.
    if (count == 0 ? (first != 0 || reserved != 0)
                   : (first == 0 || std::uint64_t{first} + count > record_count || reserved > count))
      return refuse(text("plane %lld: records %lld (+%lld) do not fit the record table", p + 1, first, count));
    for (std::uint32_t n = first; n < first + count; ++n) {
      if (taken[n]) return refuse(text("plane %lld: record %lld belongs to two planes", p + 1, n));
      taken[n] = 1;
    }
    // The reserved records are the tail of the run: first 10, count 20 and reserved 5 put their
    // start at 25, so they are 25 to 29.
    read_planes[p] = Plane{scroll, static_cast<int>(first), static_cast<int>(count),
                           reserved ? static_cast<int>(first + count - reserved) : 0, static_cast<int>(reserved)};
  }

  // Type names; a name that differs from an earlier one only in case is the same type.
  std::vector<std::string> types_read(1);
  std::vector<std::pair<std::string, int>> lookup;
  std::vector<std::uint16_t> same(type_count, 0);
  for (int t = 1; t < type_count; ++t) {
    std::string n;
    if (!read_name(in, n, 64)) return refuse(text("type name %lld missing or not printable", t));
    std::string key = vidrane::lower(n.c_str());
    auto it = std::find_if(lookup.begin(), lookup.end(), [&](const auto& e) { return e.first == key; });
    // If type 2 is "Door" and type 5 is "DOOR", same[5] becomes 2. Name 5 still takes its slot in
    // types_read, so later numbers keep matching the file.
    same[static_cast<std::size_t>(t)] = static_cast<std::uint16_t>(it == lookup.end() ? t : it->second);
    if (it == lookup.end()) lookup.emplace_back(std::move(key), t);
    types_read.push_back(std::move(n));
  }
  // typenum does a binary search, which needs this order; the search above walks the unsorted
  // list.
  std::sort(lookup.begin(), lookup.end());

  // Sprites: each at least a name byte, one name character and a size.
  if (sprite_count - 1u > in.left() / 6) return refuse(text("file truncated in the sprites (%lld announced)", sprite_count - 1));
  // Made only after the announced count was held against the bytes left, so a tiny file cannot
  // force a large allocation. The previous level's sprites are gone from here on.
  sprites.reset(sprite_count);
  for (int s = 1; s < sprite_count; ++s) {
    std::string n;
    std::uint32_t bytes = 0;
    const std::uint8_t* p = nullptr;
    if (!read_name(in, n, Sprite::max_name)) return refuse(text("sprite %lld: name missing or not printable", s));
    if (!in.u32(bytes) || !in.span(p, bytes)) return refuse(text("file truncated in sprite %lld", s));
    Sprite& sprite = sprites.soper(s);
    // The text is joined into a new string before refuse runs, because clear deletes the sprite
    // that holds error().
    if (!sprite.load_bytes(n.c_str(), p, bytes)) return refuse(text("sprite %lld: ", s) + sprite.error());
    // Sprites fill the range from 10 up to 90: with sprite_count 5, sprite 4 reports 10 + 320 / 5
    // = 74.
    if (progress) progress(10 + 80 * s / sprite_count);
  }

  // Records 1 .. count - 1, and nothing after them.
  const std::size_t body = std::size_t{record_count - 1} * sizeof(Lobject);
  // The exact size is settled here, so the reads in the loop need no checks. This relies on
  // sizeof(Lobject) being the 32 bytes that the loop reads for a record; a field added to one must
  // be added to the other.
  if (in.left() < body) return refuse("file truncated in the object records");
  if (in.left() > body) return refuse(text("%lld unexpected bytes after the object records", static_cast<long long>(in.left() - body)));
  std::vector<Lobject> records(record_count, Lobject{});
  for (std::uint32_t n = 1; n < record_count; ++n) {
    Lobject& r = records[n];
    std::uint16_t user1 = 0, user2 = 0;
    in.s32(r.x);
    in.s32(r.y);
    in.u16(r.sprite);
    in.u16(r.frame);
    in.u16(r.type);
    in.u16(r.status);
    in.u16(r.param2);
    in.u16(r.param);
    in.u16(user1);
    in.u16(user2);
    in.u16(r.extra);
    in.u16(r.view);
    in.u16(r.link);
    in.u16(r.spare);
    r.user.short1 = static_cast<std::int16_t>(user1);
    r.user.short2 = static_cast<std::int16_t>(user2);
    if (r.x < 0 || r.x >= max_sx || r.y < 0 || r.y >= max_sy)
      return refuse(text("record %lld lies outside the level at (%lld, %lld)", n, r.x, r.y));
    if (r.type_number() >= type_count)
      return refuse(text("record %lld has type %lld; the level defines %lld", n, r.type_number(), type_count - 1));
    // The frame number is not compared with the sprite's frames: for a missing frame, refresh
    // falls back to a one-pixel box.
    if (r.sprite >= sprite_count)
      return refuse(text("record %lld has sprite %lld; the level holds %lld", n, r.sprite, sprite_count - 1));
    // Link 0 passes, since index 0 is the placeholder record.
    if (r.link >= record_count)
      return refuse(text("record %lld links to %lld; the level has %lld records", n, r.link, record_count - 1));
    const int t = same[static_cast<std::size_t>(r.type_number())];
    // The type number sits above the two lowest bits, so only its own field is replaced: number 5
    // merged into 2 turns 20 into 8 there, and the bits around it stay.
    r.type = static_cast<std::uint16_t>((r.type & ~(Lobject::max_type << 2)) | (t << 2));
  }

  m_records = std::move(records);
  // Taken after the move, since the pointer must follow the new vector's storage.
  objects = m_records.data();
  size = static_cast<int>(record_count);
  m_boxes.assign(record_count, Box{0, 0, 0, 0});
  start_x = sx;
  start_y = sy;
  object_layer = layer;
  for (int p = 0; p < max_planes; ++p) {
    plane[p][0] = read_planes[p];
    active[p] = 0;
    // Index 0 answers to the digit '1'. Planes that are not listed are skipped by look_at, and
    // with planes null that is all of them.
    m_used[p] = planes && std::strchr(planes, '1' + p) != nullptr;
  }
  m_types = std::move(types_read);
  m_lookup = std::move(lookup);
  // Builders are held by type number, and the new file has redefined the numbers, so earlier
  // registrations cannot carry over.
  m_builders.assign(m_types.size(), nullptr);
  m_visible.assign(1, 0);
  // Room for each record plus the closing 0. A record lies in at most one of the file's planes, so
  // looking at them does not have to grow the list.
  m_visible.reserve(record_count + 1);
  // Fills in the boxes, which needs the records, size and sprites already in place.
  update(0);
  if (progress) progress(100);
  return 1;
}
